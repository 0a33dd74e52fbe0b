#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Calculation.h"
#include "engine/CalculationTrace.h"

namespace cablesel::cli {

// One calculation as the command reports it: what reached the sink (the last
// value of each field handed over, every verdict in order), and either the
// result or the error that ended it.
struct Outcome {
    bool ok = false;
    std::string error;
    CalculationResult result;
    std::array<std::optional<double>, kResultFields.size()> handed{};
    std::vector<std::string> verdicts;
    CalculationMethod method = CalculationMethod::catalogue;
    CalculationTrace trace;  // the coefficients and the loads of every row evaluated

    bool anythingHanded() const;
};

Outcome calculate(const InputTexts& texts, const CalculationOptions& options);

}  // namespace cablesel::cli
