/*
 * Runs one catalogue row through the engine and derives the tensions, sags and percentages that
 * the tables show. evaluateCandidate pairs the row's values with its load cases, and the sag
 * helpers look up each case's sag through its sagField, so both must come from the same
 * evaluation.
 */
#include "analysis/RowEvaluation.h"

#include <algorithm>

#include "engine/CheckedArithmetic.h"

namespace cablesel {

const LoadCaseLoads& caseOf(const std::array<LoadCaseLoads, kLoadCaseCount>& loads, LoadCase loadCase) {
    // The case must be present, as the search result is dereferenced unchecked.
    return *std::find_if(loads.begin(), loads.end(), [&](const LoadCaseLoads& c) { return c.loadCase == loadCase; });
}

RowEvaluation evaluateCandidate(const CatalogueRow& row, const DesignRequest& request,
                                const ClimateCoefficients& climate) {
    DiscardingSink sink;
    RowEvaluation evaluation;
    evaluation.maxTension = evaluateRow(row, request, climate, sink, evaluation.values);
    evaluation.loads =
        loadCaseLoads(row, climate, computeInstallationState(request.span, request.installationSag, row));
    return evaluation;
}

// For 10 kN, 20 N/m and 200 m the vertical part is 2 kN and the result √104 ≈ 10.2 kN.
double supportTensionOf(double tension, double runningLoad, double span) {
    // Half the span's weight, N, in kN.
    const Ext vertical = Ext(runningLoad) * span / 2000;
    return squareRoot(Ext(tension) * tension + vertical * vertical).stored();
}

double largestSagOf(const RowEvaluation& evaluation) {
    double largest = evaluation.values.value(evaluation.loads.front().sagField);
    for (const LoadCaseLoads& c : evaluation.loads) largest = std::max(largest, evaluation.values.value(c.sagField));
    return largest;
}

double verticalSagOf(const RowEvaluation& evaluation, const LoadCaseLoads& loadCase) {
    return (Ext(evaluation.values.value(loadCase.sagField)) * loadCase.verticalLoad / loadCase.runningLoad).stored();
}

// Projects each case before comparing, because the largest sag in a wind-tilted plane need not
// have the largest vertical part.
double largestVerticalSagOf(const RowEvaluation& evaluation) {
    double largest = verticalSagOf(evaluation, evaluation.loads.front());
    for (const LoadCaseLoads& c : evaluation.loads) largest = std::max(largest, verticalSagOf(evaluation, c));
    return largest;
}

double groundClearanceOf(double suspensionHeight, double groundRise, double verticalSag) {
    return (Ext(suspensionHeight) - groundRise - verticalSag).stored();
}

double percentOf(double part, double whole) { return (Ext(100) * part / whole).stored(); }

}  // namespace cablesel
