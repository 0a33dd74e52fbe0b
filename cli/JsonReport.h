#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cli/Outcome.h"

namespace cablesel::cli {

// The outcome as one JSON object: on success ok, values, shown, rating,
// verdict, verdicts, noCableFits, rowsEvaluated; on failure ok, error and
// what reached the sink before it.
nlohmann::ordered_json outcomeJson(const Outcome& outcome, std::string_view decimalSeparator);

// A JSON value on one line, UTF-8 as it stands (invalid bytes replaced).
std::string jsonLine(const nlohmann::ordered_json& value);

}  // namespace cablesel::cli
