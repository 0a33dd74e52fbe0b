#pragma once

#include <ostream>
#include <string_view>

#include "cli/Outcome.h"

namespace cablesel::cli {

// The values handed over and the last verdict, under the window's captions,
// grouped by its two result tabs; a field not handed over shows empty, as
// in the window before the first calculation.
void writeTextReport(std::ostream& out, const Outcome& outcome, std::string_view decimalSeparator);

}  // namespace cablesel::cli
