#pragma once

#include <string_view>

#include "design/DesignRecord.h"
#include "engine/Calculation.h"

namespace cablesel {

// Calculates the texts without showing anything and records them with the
// options, the results, the catalogue's fingerprint and this program's
// version: what saving a design writes. Raises the calculation's
// EngineError, or DesignFileError when the catalogue cannot be read again.
DesignRecord recordDesign(const InputTexts& texts, const AnalysisOptions& analysis, const CalculationOptions& options);

// The texts with the decimal separator of their real numbers (span, sag,
// suspension height) changed, so that a design saved under one regional
// setting calculates under another. The integer texts are left alone.
InputTexts withDecimalSeparator(const InputTexts& texts, std::string_view from, std::string_view to);

}  // namespace cablesel
