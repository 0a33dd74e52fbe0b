#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/Calculation.h"
#include "engine/InputTexts.h"

namespace cablesel::cli {

// The eight tab-separated fields of one batch line, in the order span, sag,
// wind region, icing region, cable type, fibre count, terrain, height; none
// when the line has another number of fields.
std::optional<InputTexts> batchRequest(std::string_view line);

// One JSON line per input line, in input order; a failing request does not
// stop the batch. False when the input could not be read.
bool runBatch(std::istream& in, std::ostream& out, const CalculationOptions& options);

}  // namespace cablesel::cli
