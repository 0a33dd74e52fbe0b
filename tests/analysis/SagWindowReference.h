#pragma once

#include "analysis/SagWindow.h"

namespace cablesel::testing {

// The sag window read straight from its definition: every sag of the scan
// checked, every change between neighbours bisected. Slow, and meant to be
// obviously right; the library's search must give exactly this.
SagWindow referenceSagWindow(const InputTexts& texts, const CalculationOptions& options,
                             const SagWindowParameters& parameters);

}  // namespace cablesel::testing
