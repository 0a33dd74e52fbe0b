#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cli/BatchInput.h"
#include "cli/OutputChannel.h"
#include "engine/InputTexts.h"

namespace cablesel::cli {

// The eight tab-separated fields of one batch line, in the order span, sag,
// wind region, icing region, cable type, fibre count, terrain, height; none
// when the line has another number of fields.
std::optional<InputTexts> batchRequest(std::string_view line);

// The JSON object that answers one request of a batch; a failing request
// answers with its error, not by raising it.
using BatchAnswer = std::function<nlohmann::ordered_json(const InputTexts&)>;

// One JSON line per input line, in input order, each written out before the
// next is answered; a failing request does not stop the batch. False when
// reading stopped at a line without an end (its error line written). Raises
// InputError or OutputError at the first failed read or write.
bool runBatch(BatchInput& in, OutputChannel& out, const BatchAnswer& answer);

// The batch of the named file ("-": standard input). Returns the exit
// status: done; failed when reading stopped at a line without an end; bad
// usage when the input cannot be opened or read (said on standard error). Raises OutputError at the first failed write.
int runBatchFile(const std::string& name, OutputChannel& out, const BatchAnswer& answer);

}  // namespace cablesel::cli
