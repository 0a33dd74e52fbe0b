#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/BatchInput.h"
#include "cli/OutputChannel.h"
#include "engine/Calculation.h"
#include "engine/InputTexts.h"

namespace cablesel::cli {

// The eight tab-separated fields of one batch line, in the order span, sag,
// wind region, icing region, cable type, fibre count, terrain, height; none
// when the line has another number of fields.
std::optional<InputTexts> batchRequest(std::string_view line);

// One JSON line per input line, in input order, each written out before the
// next is calculated; a failing request does not stop the batch. Raises
// InputError or OutputError at the first failed read or write.
void runBatch(BatchInput& in, OutputChannel& out, const CalculationOptions& options);

}  // namespace cablesel::cli
