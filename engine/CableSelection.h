#pragma once

#include "engine/CableCatalogue.h"
#include "engine/CalculationResult.h"
#include "engine/ClimateCoefficients.h"
#include "engine/DesignRequest.h"

namespace cablesel {

enum class LoadCase { maxWindAndIce, plus5, plus50, minus50, iceOnly, windOnly };

// Which slots form the candidates of a fibre group, and the factor of the
// comparison.
struct SelectionLayout {
    int rowsPerRating = 0;
    int candidatesPerGroup = 0;
    double selectionFactor = 0;
};

SelectionLayout selectionLayout(CableType type);

inline constexpr const char* kSelectionVerdictPrefix = "Необходимо выбрать кабель на ";
inline constexpr const char* kSelectionVerdictSuffix = "кН";
inline constexpr const char* kCannotSelectVerdict = "Невозможно подобрать необходимый кабель. Измените условия!";

// Evaluates the six load cases and the long-term load of one row, handing
// each value to the sink as it is computed; returns the row's maxTension.
double evaluateRow(const CatalogueRow& row, const DesignRequest& request, const ClimateCoefficients& climate,
                   ResultSink& sink, CalculationResult& result);

CalculationResult selectCable(const DesignRequest& request, const ClimateCoefficients& climate,
                              const CableCatalogue& catalogue, ResultSink& sink, std::string_view decimalSeparator);

}  // namespace cablesel
