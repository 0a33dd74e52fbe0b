#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Calculation.h"
#include "engine/CalculationTrace.h"
#include "engine/Quantities.h"

namespace cablesel {

// One whole calculation of the texts under one method, with the values of
// the row it ended on (the chosen cable, or where none fits the strongest).
struct MethodRun {
    CalculationMethod method = CalculationMethod::catalogue;
    std::optional<std::string> error;  // the calculation's message when it failed
    CalculationResult result;
    ClimateCoefficients climate;
    std::optional<RowTrace> row;  // none when it failed
};

// The calculation of the texts under `method`, the method's own inputs as
// the texts hold them; its EngineError goes into `error`.
MethodRun runMethod(InputTexts texts, CalculationMethod method, const CalculationOptions& options);

// One quantity by both methods; none where that method's calculation failed
// or the quantity does not apply.
struct ComparedFigure {
    std::string name;  // with its unit
    std::optional<double> catalogue;
    std::optional<double> code;
    // The quantity table's entry, which names it and cuts it to its
    // decimals; none for the coefficients and loads the table has not.
    const Quantity* quantity = nullptr;

    // Both known and apart by more than the rounding of the arithmetic.
    bool differs() const;
};

enum class ComparedSectionKind { outcome, climate, loadCase };

struct ComparedSection {
    ComparedSectionKind kind = ComparedSectionKind::outcome;
    std::string title;
    std::vector<ComparedFigure> figures;
};

// The same inputs by the catalogue's method and by the code's: the outcome
// (rating, design tension, margin), the climatic coefficients, and for each
// load case its temperature, loads, sag and tension.
struct MethodComparison {
    MethodRun catalogue;
    MethodRun code;
    std::vector<ComparedSection> sections;
};

// Raises nothing of the calculations: a failure stays in its run.
MethodComparison compareMethods(const InputTexts& texts, const CalculationOptions& options);

}  // namespace cablesel
