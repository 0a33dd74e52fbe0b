#pragma once

#include <filesystem>
#include <string>

#include "engine/CalculationResult.h"
#include "engine/InputTexts.h"

namespace cablesel {

// What the caller's platform decides: the user's decimal separator and where
// the catalogue files lie (the working directory when empty).
struct CalculationOptions {
    std::string decimalSeparator = ".";
    std::filesystem::path catalogueDirectory;
};

// One whole calculation: parse, derive the climate, load the catalogue and
// search the rows. Raises the first EngineError; values handed to the sink
// before it stay handed over.
CalculationResult runCalculation(const InputTexts& texts, ResultSink& sink, const CalculationOptions& options = {});

}  // namespace cablesel
