#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/CableCatalogue.h"
#include "engine/CalculationResult.h"
#include "engine/ClimateCoefficients.h"
#include "engine/DesignRequest.h"
#include "engine/StateChange.h"

namespace cablesel {

enum class LoadCase { maxWindAndIce, plus5, plus50, minus50, iceOnly, windOnly };
inline constexpr std::size_t kLoadCaseCount = 6;

// The case's name in the command line's JSON: "maxWindAndIce", ...
std::string_view loadCaseName(LoadCase loadCase);

// One load case of one row: its temperature, its loads on one metre of
// cable, and the fields that receive its sag and tension.
struct LoadCaseLoads {
    LoadCase loadCase = LoadCase::maxWindAndIce;
    double temperature = 0;     // °C
    double verticalLoad = 0;    // N/m, own weight with any ice
    double horizontalLoad = 0;  // N/m, wind
    double runningLoad = 0;     // N/m, their resultant, as the solver takes it
    ResultField sagField = ResultField::maxSag;
    ResultField tensionField = ResultField::maxTension;
    double normativeVerticalLoad = 0;    // N/m, before the load factors
    double normativeHorizontalLoad = 0;  // N/m, before the load factors
};

// Long-term load: this much of the stiffness E·A (kN) is taken off the
// maximum permissible load.
inline constexpr long double kLongTermStiffnessShare = 0.0016L;

// Which slots form the candidates of a fibre group, and the factor of the
// comparison.
struct SelectionLayout {
    int rowsPerRating = 0;
    int candidatesPerGroup = 0;
    double selectionFactor = 0;
};

SelectionLayout selectionLayout(CableType type);

// What the search compares with a row's maxPermissibleLoad, kN.
double designTensionOf(const SelectionLayout& layout, double maxTension);

inline constexpr const char* kSelectionVerdictPrefix = "Необходимо выбрать кабель на ";
inline constexpr const char* kSelectionVerdictSuffix = "кН";
inline constexpr const char* kCannotSelectVerdict = "Невозможно подобрать необходимый кабель. Измените условия!";

// The six load cases of a row, in their fixed order, with the very loads
// evaluateRow hands the solver.
std::array<LoadCaseLoads, kLoadCaseCount> loadCaseLoads(const CatalogueRow& row, const ClimateCoefficients& climate,
                                                        const InstallationState& installation);

struct RowTrace;
struct CalculationTrace;

// Evaluates the six load cases and the long-term load of one row, handing
// each value to the sink as it is computed; returns the row's maxTension.
// Given a trace, fills its row, loads, installation state, load cases and
// long-term load.
double evaluateRow(const CatalogueRow& row, const DesignRequest& request, const ClimateCoefficients& climate,
                   ResultSink& sink, CalculationResult& result, RowTrace* trace = nullptr);

// Given a trace, appends a row to its rows for every row evaluated.
CalculationResult selectCable(const DesignRequest& request, const ClimateCoefficients& climate,
                              const CableCatalogue& catalogue, ResultSink& sink, std::string_view decimalSeparator,
                              CalculationTrace* trace = nullptr);

}  // namespace cablesel
