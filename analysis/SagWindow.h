#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Calculation.h"

namespace cablesel {

// Sag percents, as the user types the sag: percent of the span at +20 °C.
struct SagWindowParameters {
    double clearance = 0;   // m, the ground clearance required; above 0
    double groundRise = 0;  // m, how much higher the ground at mid-span lies than at the poles' feet
    double sagFrom = 0.1;   // %
    double sagTo = 10;      // %
};

// Scan step and the width to which bisection narrows each change, %.
inline constexpr long double kSagScanStep = 0.01L;
inline constexpr long double kSagBisectionWidth = 0.0001L;

// [from, to] of sag percents, both ends included.
struct SagInterval {
    double from = 0;
    double to = 0;
};

// Where one candidate row carries the design and clears the ground.
struct SagWindowRow {
    int slot = 0;
    double rating = 0;                  // kN
    std::vector<SagInterval> windows;   // both checks pass, ascending
    std::optional<double> tensionFrom;  // smallest sag where the tension check passes
    std::optional<double> clearanceTo;  // largest sag where the clearance check passes
    std::optional<std::string> error;   // the first error met, in order of evaluation
};

struct RecommendedSag {
    int slot = 0;
    double rating = 0;      // kN
    double sagPercent = 0;  // %
};

struct SagWindow {
    double clearance = 0;                       // m
    double groundRise = 0;                      // m
    std::vector<SagWindowRow> rows;             // every candidate of the group, weakest first
    std::optional<RecommendedSag> recommended;  // none when no row has a window
};

// Raises EngineError for a clearance not above 0 or a range outside
// 0 < sagFrom < sagTo ≤ 100.
void checkSagWindowParameters(const SagWindowParameters& parameters);

// Checks the parameters, then reads the request and the catalogue (their
// errors are raised as EngineError) and scans every candidate row; a fault
// at some sag fails both checks there and goes into the row.
SagWindow computeSagWindow(const InputTexts& texts, const CalculationOptions& options,
                           const SagWindowParameters& parameters);

// What the two checks of one row compare at one sag; none where the
// evaluation there raises.
struct SagCurvePoint {
    double sagPercent = 0;                     // %
    std::optional<double> utilisationPercent;  // design tension, % of the permissible load
    std::optional<double> clearance;           // m
};

// The figures behind a row's windows at `intervals` + 1 evenly spaced sags
// of the parameters' range, ends included, for a chart. Checks the
// parameters, then reads the request and the catalogue as computeSagWindow
// does; raises EngineError for their errors and for a slot that is no
// candidate of the group.
std::vector<SagCurvePoint> computeSagCurve(const InputTexts& texts, const CalculationOptions& options,
                                           const SagWindowParameters& parameters, int slot, int intervals);

// The weakest row with a window, at the sag of its widest window (the first
// on ties).
std::optional<RecommendedSag> recommendSag(const std::vector<SagWindowRow>& rows);

// The multiple of 0.01 in the window nearest to its middle (the smaller on
// ties), or the middle itself when the window holds none.
double recommendedSagPercent(const SagInterval& window);

}  // namespace cablesel
