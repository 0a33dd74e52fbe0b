/*
 * Finds sag windows by plain search, as a reference for tests. Each candidate row is checked at
 * every 0.01 percent of sag, each change between passing and failing is narrowed by bisection, and
 * the stretches where tension and clearance both pass become the row's windows. The first row with
 * a window supplies the recommended sag. Sums run in Ext and are narrowed by stored() where a
 * double is kept.
 */
#include "SagWindowReference.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "engine/CableSelection.h"
#include "engine/CheckedArithmetic.h"
#include "engine/DesignChecks.h"

namespace cablesel::testing {
namespace {

// evaluateRow needs a sink, but the figures are read from its CalculationResult, so what it shows
// is dropped.
class NoSink : public ResultSink {
public:
    void showValue(ResultField, double) override {}
    void showVerdict(const std::string&) override {}
};

struct Checks {
    bool tension = false;
    bool clearance = false;
    std::optional<std::string> error;
};

// Both checks of one row with the sag replaced; any fault fails both.
Checks checksAt(const DesignRequest& typed, const CatalogueRow& row, const SagWindowParameters& parameters,
                double sag) {
    Checks checks;
    try {
        const DesignRequest request = withSagPercent(typed, sag);
        // The reduced height depends on the sag, so the limit and the climate are worked out again
        // for each sag tried.
        checkReducedHeight(request);
        const ClimateCoefficients climate = deriveClimateCoefficients(request);
        NoSink sink;
        CalculationResult values;
        const double maxTension = evaluateRow(row, request, climate, sink, values);
        const auto loads =
            loadCaseLoads(row, climate, computeInstallationState(request.span, request.installationSag, row));
        double largestVerticalSag = -std::numeric_limits<double>::infinity();
        for (const LoadCaseLoads& c : loads) {
            // Only the vertical share of the load lowers the cable: a 2 m sag with a vertical load
            // of 3 and a running load of 5 counts as 1.2 m.
            const double verticalSag = (Ext(values.value(c.sagField)) * c.verticalLoad / c.runningLoad).stored();
            largestVerticalSag = std::max(largestVerticalSag, verticalSag);
        }
        const double clearance = (Ext(request.suspensionHeight) - parameters.groundRise - largestVerticalSag).stored();
        // Tension equal to the permissible load fails, while clearance equal to the required one
        // passes.
        checks.tension = designTensionOf(selectionLayout(request.cableType), maxTension) < row.maxPermissibleLoad;
        checks.clearance = clearance >= parameters.clearance;
    } catch (const EngineError& error) {
        checks = Checks{};
        checks.error = error.what();
    }
    return checks;
}

SagWindowRow referenceRow(const DesignRequest& typed, const CatalogueRow& row, const SagWindowParameters& parameters,
                          const std::vector<double>& sags) {
    SagWindowRow result;
    const auto check = [&](double sag) {
        Checks checks = checksAt(typed, row, parameters, sag);
        // Only the first fault is kept, in order of evaluation: the grid from the lowest sag up,
        // then the bisection.
        if (checks.error && !result.error) result.error = checks.error;
        return checks;
    };
    std::vector<Checks> at;
    for (const double sag : sags) at.push_back(check(sag));

    // The check must differ between sags i and i + 1. Throughout, lo keeps the outcome of sag i
    // and hi the opposite one. A 0.01 step takes seven halvings to fall below 0.0001, and the end
    // that passes is returned.
    const auto bisect = [&](size_t i, bool Checks::*which) {
        double lo = sags[i];
        double hi = sags[i + 1];
        const bool passesAtLo = at[i].*which;
        while (Ext(hi) - lo > Ext(0.0001L)) {
            const double middle = ((Ext(lo) + hi) / 2).stored();
            if (check(middle).*which == passesAtLo)
                lo = middle;
            else
                hi = middle;
        }
        return passesAtLo ? lo : hi;
    };
    // Keyed by the grid index to the left of each change.
    std::map<size_t, double> tensionChange;
    std::map<size_t, double> clearanceChange;
    for (size_t i = 0; i + 1 < sags.size(); ++i) {
        if (at[i].tension != at[i + 1].tension) tensionChange[i] = bisect(i, &Checks::tension);
        if (at[i].clearance != at[i + 1].clearance) clearanceChange[i] = bisect(i, &Checks::clearance);
    }

    const auto passing = [&](bool Checks::*which, std::map<size_t, double>& change) {
        std::vector<SagInterval> intervals;
        std::optional<double> start;
        for (size_t i = 0; i < sags.size(); ++i) {
            if (!(at[i].*which)) continue;
            // A run starting after a failing point has its edge stored under i - 1. If only points
            // 2 and 3 of 0 to 4 pass, the run goes from change 1 to change 3.
            if (!start) start = i == 0 ? sags[i] : change.at(i - 1);
            const bool last = i + 1 == sags.size();
            if (last || !(at[i + 1].*which)) {
                intervals.push_back({*start, last ? sags[i] : change.at(i)});
                start.reset();
            }
        }
        return intervals;
    };
    const std::vector<SagInterval> tension = passing(&Checks::tension, tensionChange);
    const std::vector<SagInterval> clearance = passing(&Checks::clearance, clearanceChange);
    // Overlaps pairs of intervals: 1 to 4 and 3 to 6 give 3 to 4. Touching ends still make a
    // window.
    for (const SagInterval& t : tension)
        for (const SagInterval& c : clearance)
            if (std::max(t.from, c.from) <= std::min(t.to, c.to))
                result.windows.push_back({std::max(t.from, c.from), std::min(t.to, c.to)});
    std::sort(result.windows.begin(), result.windows.end(),
              [](const SagInterval& a, const SagInterval& b) { return a.from < b.from; });
    if (!tension.empty()) result.tensionFrom = tension.front().from;
    if (!clearance.empty()) result.clearanceTo = clearance.back().to;
    return result;
}

// Picks the multiple of 0.01 inside the window nearest its middle: 1.234 to 1.278 gives 1.26. A
// tie goes to the lower one, and a window holding no multiple gives its middle.
double referenceSagPercent(const SagInterval& window) {
    const double middle = ((Ext(window.from) + window.to) / 2).stored();
    std::optional<double> best;
    for (double k = std::floor(window.from * 100) - 1; k <= std::ceil(window.to * 100) + 1; ++k) {
        const double multiple = k / 100;
        if (multiple < window.from || multiple > window.to) continue;
        const long double distance = std::fabs(static_cast<long double>(multiple) - middle);
        if (!best || distance < std::fabs(static_cast<long double>(*best) - middle)) best = multiple;
    }
    return best.value_or(middle);
}

}  // namespace

SagWindow referenceSagWindow(const InputTexts& texts, const CalculationOptions& options,
                             const SagWindowParameters& parameters) {
    const DesignRequest typed = parseDesignRequest(texts, options.decimalSeparator);
    const CableCatalogue catalogue = loadCableCatalogue(typed.cableType, options.catalogueDirectory);
    const SelectionLayout layout = selectionLayout(typed.cableType);

    std::vector<double> sags;
    // Each sag is computed from k, so rounding does not build up. Both comparisons are needed to
    // keep a sag that rounds to sagTo from appearing twice.
    for (int k = 0;; ++k) {
        const Ext sag = Ext(parameters.sagFrom) + Ext(k) * Ext(0.01L);
        if (!(sag < parameters.sagTo) || !(sag.stored() < parameters.sagTo)) break;
        sags.push_back(sag.stored());
    }
    sags.push_back(parameters.sagTo);

    SagWindow window;
    window.clearance = parameters.clearance;
    window.groundRise = parameters.groundRise;
    for (int k = 0; k < layout.candidatesPerGroup; ++k) {
        // Candidates of one fibre group lie rowsPerRating slots apart.
        const int slot = typed.fibreGroup + k * layout.rowsPerRating;
        const CatalogueRow row = catalogue.row(slot);
        SagWindowRow r = referenceRow(typed, row, parameters, sags);
        r.slot = slot;
        r.rating = row.ratedLoad;
        window.rows.push_back(r);
    }
    for (const SagWindowRow& row : window.rows) {
        if (row.windows.empty()) continue;
        // The comparison is strict, so the lowest of equally wide windows wins.
        SagInterval widest = row.windows.front();
        for (const SagInterval& w : row.windows)
            if (Ext(w.to) - w.from > Ext(widest.to) - widest.from) widest = w;
        window.recommended = RecommendedSag{row.slot, row.rating, referenceSagPercent(widest)};
        break;
    }
    return window;
}

}  // namespace cablesel::testing
