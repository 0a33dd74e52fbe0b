#pragma once

#include <array>
#include <string>

#include "engine/CableSelection.h"

namespace cablesel {

// Takes the values the engine hands over and drops them: the analyses read
// them from the result instead.
class DiscardingSink final : public ResultSink {
public:
    void showValue(ResultField, double) override {}
    void showVerdict(const std::string&) override {}
};

const LoadCaseLoads& caseOf(const std::array<LoadCaseLoads, kLoadCaseCount>& loads, LoadCase loadCase);

// One catalogue row evaluated exactly as the row search evaluates it, with
// the loads of its six load cases.
struct RowEvaluation {
    CalculationResult values;  // the thirteen values of the row
    std::array<LoadCaseLoads, kLoadCaseCount> loads;
    double maxTension = 0;  // kN
};

// Raises the row's EngineError.
RowEvaluation evaluateCandidate(const CatalogueRow& row, const DesignRequest& request,
                                const ClimateCoefficients& climate);

// Tension at the supports, kN: the horizontal tension (kN) with the weight
// of half the span under the running load (N/m) as its vertical part.
double supportTensionOf(double tension, double runningLoad, double span);

// The largest sag of the six cases, m, in the plane of each case's load.
double largestSagOf(const RowEvaluation& evaluation);

// The vertical part of one case's sag, m: the sag in the plane of the load
// times the share of the vertical load in the running load.
double verticalSagOf(const RowEvaluation& evaluation, const LoadCaseLoads& loadCase);

// The largest vertical part of a sag over the six cases, m: what the ground
// clearance loses.
double largestVerticalSagOf(const RowEvaluation& evaluation);

// Height of the cable's lowest point above the ground at mid-span, m: the
// suspension height less the ground's rise there and the vertical sag.
double groundClearanceOf(double suspensionHeight, double groundRise, double verticalSag);

// 100 × part / whole.
double percentOf(double part, double whole);

}  // namespace cablesel
