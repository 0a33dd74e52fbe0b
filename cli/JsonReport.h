#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cli/Outcome.h"

namespace cablesel::cli {

// The outcome as one JSON object: on success ok, values, shown, rating,
// verdict, verdicts, noCableFits, rowsEvaluated; on failure ok, error and
// what reached the sink before it.
nlohmann::ordered_json outcomeJson(const Outcome& outcome, std::string_view decimalSeparator);

// An empty JSON object to fill with keys. Made whole before any key is
// added: filling a null value turns it into an object first and allocates
// after, and a failed allocation there leaves a value that crashes when it is
// destroyed.
nlohmann::ordered_json jsonObject();

// The value, or null where there is none.
template <typename Value>
nlohmann::ordered_json jsonOrNull(const std::optional<Value>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// {"ok":false,"error":…}: a request that failed as a whole.
nlohmann::ordered_json failureJson(const std::string& error);

// A JSON value on one line, UTF-8 as it stands (invalid bytes replaced).
std::string jsonLine(const nlohmann::ordered_json& value);

}  // namespace cablesel::cli
