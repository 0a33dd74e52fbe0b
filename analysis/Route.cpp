/*
 * Splits a pole list into sections at its anchor poles and calculates each section at a single
 * ruling span: rating table, selection, clearances of its spans, then stringing table.
 * computeRoute checks the inputs and loads the catalogue before the first section, so those faults
 * reach the caller, while an EngineError inside a section is stored there. The sags come from one
 * row evaluated at the ruling span and are rescaled to the length of each span.
 * workThroughSections later repeats the selection for sections that have a result, this time
 * recording a trace.
 */
#include "analysis/Route.h"

#include <algorithm>
#include <utility>

#include "analysis/LoadedDesign.h"
#include "analysis/RowEvaluation.h"
#include "engine/CheckedArithmetic.h"
#include "engine/DesignChecks.h"

namespace cablesel {
namespace {

// The route's request with a section's span and height; the installation
// sag and the reduced height derived anew, as parsing derives them.
DesignRequest requestAt(const DesignRequest& route, double span, double suspensionHeight) {
    DesignRequest request = route;
    request.span = span;
    request.suspensionHeight = suspensionHeight;
    // Comes after both assignments, since the derived values must follow the new span and height;
    // the ones copied from the route stem from its placeholder zeros.
    return withSagPercent(request, route.sagPercent);
}

// Raises what the calculation of that design would raise before its search.
LoadedDesign designAt(const DesignRequest& route, double span, double suspensionHeight,
                      const CableCatalogue& catalogue) {
    const DesignRequest request = requestAt(route, span, suspensionHeight);
    checkReducedHeight(request);
    return designWith(request, catalogue);
}

// Turns an EngineError into a stored text, so that a failed comparison at the largest span leaves
// the rest of the section to be calculated.
DesignChoice choiceAt(const DesignRequest& route, double span, double suspensionHeight, const CableCatalogue& catalogue,
                      const CalculationOptions& options) {
    DesignChoice choice;
    try {
        choice.result = runSelection(designAt(route, span, suspensionHeight, catalogue), options);
    } catch (const EngineError& error) {
        choice.error = error.message();
    }
    return choice;
}

// A sag of the ruling span carried over to a span of the same section: the
// horizontal tension is the same in all of them, so the sag goes with the
// square of the span. Exactly the sag at the ruling span itself.
double scaledSag(double rulingSag, double rulingSpan, double span) {
    // A ruling sag of 2 m at 100 m becomes 2 × 1.2² = 2.88 m for a span of 120 m.
    const Ext ratio = Ext(span) / rulingSpan;
    return (Ext(rulingSag) * ratio * ratio).stored();
}

// fromPole must not be the last pole of the list, and its span must be present; checkPoleList has
// ensured the latter before any section is built.
RouteSpan spanOf(const PoleList& list, std::size_t fromPole, const RowEvaluation& ruling, double rulingSpan,
                 const RouteParameters& parameters) {
    const Pole& from = list.poles[fromPole];
    const Pole& to = list.poles[fromPole + 1];
    RouteSpan span;
    span.fromPole = fromPole;
    span.length = *from.span;
    // The sags are overwritten in a copy, so that largestVerticalSagOf can work on the scaled
    // values with the unchanged loads, and the ruling evaluation stays intact for the next span.
    RowEvaluation scaled = ruling;
    for (std::size_t i = 0; i < scaled.loads.size(); ++i) {
        double& sag = scaled.values.value(scaled.loads[i].sagField);
        sag = scaledSag(sag, rulingSpan, span.length);
        span.sags[i] = sag;
    }
    span.largestVerticalSag = largestVerticalSagOf(scaled);
    // With poles of 12 m and 10 m, a ground rise of 1 m and a vertical sag of 2.5 m this gives 10
    // − 1 − 2.5 = 6.5 m.
    span.clearance = (Ext(std::min(from.height, to.height)) - from.groundRise - span.largestVerticalSag).stored();
    span.requiredClearance = from.clearance ? from.clearance : parameters.clearance;
    // A clearance equal to the required one passes. Without a requirement the field stays empty,
    // which summarise and checkedSpanCount tell apart from false.
    if (span.requiredClearance) span.passes = span.clearance >= *span.requiredClearance;
    return span;
}

// Needs evaluatedSlot and the spans already filled in: the inner index of spanSags follows
// section.spans, the outer one the rows of the table.
SectionStringing stringingOf(const LoadedDesign& design, const RouteSection& section,
                             const StringingParameters& parameters) {
    SectionStringing stringing;
    stringing.table = computeStringingTable(design, *section.evaluatedSlot, parameters);
    for (const StringingRow& row : stringing.table.rows) {
        std::vector<double>& sags = stringing.spanSags.emplace_back();
        sags.reserve(section.spans.size());
        for (const RouteSpan& span : section.spans) sags.push_back(scaledSag(row.sag, section.rulingSpan, span.length));
    }
    return stringing;
}

// The parts of a section after its geometry, in order; raises the first
// fault.
void calculateSection(RouteSection& section, const PoleList& list, const DesignRequest& route,
                      const CableCatalogue& catalogue, const CalculationOptions& options,
                      const RouteParameters& parameters) {
    const LoadedDesign design = designAt(route, section.rulingSpan, section.suspensionHeight, catalogue);
    // The table catches a selection error itself, so a section can hold its ratings even though
    // the same selection raises on the next line.
    section.ratings = computeRatingTable(design, options);
    section.choice.result = runSelection(design, options);
    section.evaluatedSlot = lastEvaluatedSlot(design, *section.choice.result);
    // Evaluated again by slot, because the spans need the loads of the cases beside the sags; this
    // also holds where no cable fits.
    const RowEvaluation ruling =
        evaluateCandidate(design.catalogue.row(*section.evaluatedSlot), design.request, design.climate);
    section.loadCases = ruling.loads;
    // lastPole is excluded because the span stored with it belongs to the next section.
    for (std::size_t pole = section.firstPole; pole < section.lastPole; ++pole)
        section.spans.push_back(spanOf(list, pole, ruling, section.rulingSpan, parameters));
    section.stringing = stringingOf(design, section, parameters.stringing);
}

RouteSection sectionOf(const PoleList& list, std::size_t firstPole, std::size_t lastPole, const DesignRequest& route,
                       const CableCatalogue& catalogue, const CalculationOptions& options,
                       const RouteParameters& parameters) {
    RouteSection section;
    section.firstPole = firstPole;
    section.lastPole = lastPole;
    std::vector<double> lengths;
    for (std::size_t pole = firstPole; pole < lastPole; ++pole) lengths.push_back(*list.poles[pole].span);
    section.largestSpan = *std::max_element(lengths.begin(), lengths.end());
    // Both end anchors take part in the maximum, so an anchor's height can count in the two
    // sections it joins.
    section.suspensionHeight = list.poles[firstPole].height;
    for (std::size_t pole = firstPole; pole <= lastPole; ++pole)
        section.suspensionHeight = std::max(section.suspensionHeight, list.poles[pole].height);
    section.largestSpanChoice = choiceAt(route, section.largestSpan, section.suspensionHeight, catalogue, options);
    try {
        section.rulingSpan = rulingSpanOf(lengths);
        // Fills the section in place, so the parts finished before a fault survive it. Whether
        // choice.result is set then tells a fault of the request or search from a later one.
        calculateSection(section, list, route, catalogue, options, parameters);
    } catch (const EngineError& error) {
        section.error = error.message();
        // A fault before the search had its result is the calculation's.
        if (!section.choice.result) section.choice.error = section.error;
    }
    return section;
}

// The texts' request without a span and a height of its own: the pole list
// gives them section by section.
DesignRequest routeRequestOf(InputTexts texts, const CalculationOptions& options) {
    // Overwrites the by-value copy, so whatever the caller entered in these two fields is never
    // parsed. The check below is told to leave both out.
    texts.span = "0";
    texts.suspensionHeight = "0";
    const DesignRequest request = parseDesignRequest(texts, options.decimalSeparator);
    checkDesignRequest(request, texts, CheckedRequest::withoutSpanAndHeight);
    checkMethodInputs(request.method, options.decimalSeparator);
    return request;
}

// Expects finished sections. Failing spans are gathered before the cable test, so a section where
// nothing fits still reports the spans of its last evaluated row.
void summarise(Route& route) {
    std::optional<GoverningRating> strongest;
    for (std::size_t k = 0; k < route.sections.size(); ++k) {
        const RouteSection& section = route.sections[k];
        // An empty passes does not equal false, so unchecked spans are not listed.
        for (const RouteSpan& span : section.spans)
            if (span.passes == false) route.failingSpans.push_back(span.fromPole);
        if (!section.hasCable()) {
            route.sectionsWithoutCable.push_back(k);
            continue;
        }
        const double rating = section.choice.result->rating;
        // Strictly greater keeps the first section on a tie: ratings 7, 10 and 10 kN give section
        // 1.
        if (!strongest || rating > strongest->rating) strongest = GoverningRating{k, *section.evaluatedSlot, rating};
    }
    if (route.sectionsWithoutCable.empty()) route.governing = strongest;
}

}  // namespace

void checkRouteParameters(const RouteParameters& parameters) {
    // Written as a negated comparison so that NaN is refused as well.
    if (parameters.clearance && !(*parameters.clearance > 0))
        throw EngineError("Требуемый габарит до земли должен быть больше 0 м");
    checkStringingParameters(parameters.stringing);
}

std::size_t checkedSpanCount(const Route& route) {
    std::size_t checked = 0;
    for (const RouteSection& section : route.sections)
        for (const RouteSpan& span : section.spans) checked += span.passes.has_value() ? 1 : 0;
    return checked;
}

// Long spans weigh more than in a mean: 100 m and 200 m give √(9,000,000 / 300) ≈ 173.2 m. The
// list must not be empty, since front() is read.
double rulingSpanOf(const std::vector<double>& spans) {
    // Equal spans: then the formula is the span itself, which rounding does
    // not promise (in doubles, three spans of 52.9 m give 52.900000000000006).
    if (std::all_of(spans.begin(), spans.end(), [&](double span) { return span == spans.front(); }))
        return spans.front();
    Ext cubes = 0;
    Ext lengths = 0;
    for (const double span : spans) {
        cubes = cubes + Ext(span) * span * span;
        lengths = lengths + span;
    }
    return squareRoot(cubes / lengths).stored();
}

Route computeRoute(PoleList poles, const InputTexts& texts, const CalculationOptions& options,
                   const RouteParameters& parameters) {
    checkRouteParameters(parameters);
    checkPoleList(poles);
    const DesignRequest request = routeRequestOf(texts, options);
    const CableCatalogue catalogue = loadCompleteCatalogue(request.cableType, options);

    Route route;
    // Moved before the sections are built, so that the pole indices they store refer to the list
    // the route itself keeps.
    route.poles = std::move(poles);
    const std::vector<Pole>& line = route.poles.poles;
    std::size_t first = 0;
    for (std::size_t pole = 1; pole < line.size(); ++pole) {
        // A section closes at an anchor or at the last pole. Five poles with an anchor at index 2
        // give sections 0–2 and 2–4; the loop starts at 1, so the first pole's flag does not
        // matter.
        if (!line[pole].anchor && pole + 1 != line.size()) continue;
        route.sections.push_back(sectionOf(route.poles, first, pole, request, catalogue, options, parameters));
        first = pole;
    }
    summarise(route);
    return route;
}

std::vector<SectionWorking> workThroughSections(const Route& route, const InputTexts& texts,
                                                const CalculationOptions& options) {
    const DesignRequest routeRequest = routeRequestOf(texts, options);
    const CableCatalogue catalogue = loadCompleteCatalogue(routeRequest.cableType, options);
    // Sized in advance so that workings[k] belongs to sections[k] even where only an error is
    // stored.
    std::vector<SectionWorking> workings(route.sections.size());
    for (std::size_t k = 0; k < route.sections.size(); ++k) {
        const RouteSection& section = route.sections[k];
        SectionWorking& working = workings[k];
        // A section whose geometry failed has no ruling span to work at.
        if (!section.choice.result) {
            working.error = section.choice.error;
            continue;
        }
        try {
            const DesignRequest request = requestAt(routeRequest, section.rulingSpan, section.suspensionHeight);
            checkReducedHeight(request);
            working.trace.request = request;
            // The trace is filled step by step outside the local result, so an error raised later
            // leaves the earlier steps in place.
            working.trace.climate = deriveClimateCoefficients(request, &working.trace.climateSteps);
            working.trace.catalogueRowsRead = catalogue.rowsRead;
            DiscardingSink nothingShown;
            working.result = selectCable(request, working.trace.climate, catalogue, nothingShown,
                                         options.decimalSeparator, &working.trace);
        } catch (const EngineError& error) {
            working.error = error.message();
        }
    }
    return workings;
}

}  // namespace cablesel
