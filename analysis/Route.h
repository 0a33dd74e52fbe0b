#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/PoleList.h"
#include "analysis/RatingTable.h"
#include "analysis/StringingTable.h"
#include "engine/CableSelection.h"
#include "engine/Calculation.h"
#include "engine/CalculationTrace.h"

namespace cablesel {

struct RouteParameters {
    // m, required under a span whose pole gives none; none: such spans are
    // not checked. Above 0.
    std::optional<double> clearance;
    // The temperatures and returns of each section's stringing table; its
    // rating is not read.
    StringingParameters stringing;
};

// What the calculation gives for one design: its result (the last evaluated
// row's values, the verdict, the rating), or the error that ended it.
struct DesignChoice {
    std::optional<CalculationResult> result;
    std::optional<std::string> error;
};

// One span of the route, from pole `fromPole` to the next. Its sags are
// those of the section's ruling span scaled by (length / ruling span)²; the
// section's loadCases say which case each is.
struct RouteSpan {
    std::size_t fromPole = 0;                   // index in the pole list
    double length = 0;                          // m
    std::array<double, kLoadCaseCount> sags{};  // m, in the plane of each case's load
    double largestVerticalSag = 0;              // m
    double clearance = 0;                     // m: the lower suspension height − ground rise − largest vertical sag
    std::optional<double> requiredClearance;  // m: the pole's, else the route's
    std::optional<bool> passes;               // clearance ≥ required; none where nothing is required
};

// The stringing table of a section at its ruling span, with the sag of each
// of its spans at every temperature.
struct SectionStringing {
    StringingTable table;
    std::vector<std::vector<double>> spanSags;  // m, per row of the table, per span of the section
};

// The spans between two consecutive anchor poles. The parts from `ratings`
// on are computed in the order of the fields; a fault ends the section
// there: `error` holds its text and the later parts stay empty (a fault of
// the section's request or search is also the choice's error). The choice
// for the largest span is independent and carries its own error.
struct RouteSection {
    std::size_t firstPole = 0;           // index of the anchor it starts at
    std::size_t lastPole = 0;            // index of the anchor it ends at
    double rulingSpan = 0;               // m, √(Σ L³ / Σ L); exactly the span where all spans are equal
    double largestSpan = 0;              // m
    double suspensionHeight = 0;         // m, the highest of its poles
    DesignChoice largestSpanChoice;      // the calculation at the largest span, for comparison
    std::optional<RatingTable> ratings;  // table A at the ruling span
    DesignChoice choice;                 // the calculation at the ruling span
    // The row the spans and the stringing table come from: the chosen row,
    // or where no cable fits (choice.result->noCableFits) the last evaluated.
    std::optional<int> evaluatedSlot;
    // The load cases of that row in their order, with their loads and the
    // fields of their sags.
    std::array<LoadCaseLoads, kLoadCaseCount> loadCases{};
    std::vector<RouteSpan> spans;
    std::optional<SectionStringing> stringing;
    std::optional<std::string> error;  // the first fault of the section

    // A cable chosen at the ruling span.
    bool hasCable() const { return choice.result && !choice.result->noCableFits; }
    std::size_t spanCount() const { return lastPole - firstPole; }
};

struct GoverningRating {
    std::size_t section = 0;  // the first section with this rating
    int slot = 0;
    double rating = 0;  // kN
};

struct Route {
    PoleList poles;
    std::vector<RouteSection> sections;  // in the order of the line
    // The strongest rating chosen by a section; none when some section has no
    // cable (nothing fits, or its calculation failed): they are listed.
    std::optional<GoverningRating> governing;
    std::vector<std::size_t> sectionsWithoutCable;
    std::vector<std::size_t> failingSpans;  // fromPole of each span whose clearance fails
};

// Raises EngineError for a required clearance not above 0 and for stringing
// parameters that the stringing table refuses.
void checkRouteParameters(const RouteParameters& parameters);

// The route through the poles (the first and the last count as anchors
// whatever their flag) for the other inputs of the texts: their span and
// suspension height are not read. Raises EngineError for the parameters,
// the list (checkPoleList), the texts, the fibre count and the catalogue, in
// this order, reading the catalogue once; a fault of one section stays in
// that section.
Route computeRoute(PoleList poles, const InputTexts& texts, const CalculationOptions& options,
                   const RouteParameters& parameters);

// A section's calculation at its ruling span and highest suspension height,
// step by step, as a calculation note works it through: its trace, and its
// result or the error that ended it (then the trace holds the steps before).
struct SectionWorking {
    CalculationTrace trace;
    std::optional<CalculationResult> result;
    std::optional<std::string> error;
};

// The working of every section of the route, in its order, for the texts and
// options it was computed with; reads the catalogue once. Raises what
// computeRoute raised before its sections.
std::vector<SectionWorking> workThroughSections(const Route& route, const InputTexts& texts,
                                                const CalculationOptions& options);

// The spans whose clearance was checked: those with a required clearance.
std::size_t checkedSpanCount(const Route& route);

// √(Σ L³ / Σ L) of the spans, m; exactly the span where they are all equal.
double rulingSpanOf(const std::vector<double>& spans);

}  // namespace cablesel
