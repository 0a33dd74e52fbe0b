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

struct CalculationTrace;

// The same calculation, which also fills the trace with the intermediate
// values of every step (see CalculationTrace); after an error the trace
// holds what was computed up to it.
CalculationResult runCalculation(const InputTexts& texts, ResultSink& sink, const CalculationOptions& options,
                                 CalculationTrace& trace);

}  // namespace cablesel
