#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "analysis/SagWindow.h"
#include "engine/CableType.h"

namespace cablesel::cli {

// {"ok":true,"clearance":…,"groundRise":…,"rows":[{"slot":…,"rating":…,
// "windows":[[from,to],…],"tensionFrom":…,"clearanceTo":…},…],
// "recommended":{"slot":…,"rating":…,"sagPercent":…}}, with null for what
// does not exist and "error" in a row that met one.
nlohmann::ordered_json sagWindowJson(const SagWindow& window);

// The requirement over a table of the windows per row (named by their lines
// in the catalogue of the type), then the recommendation in words, or a
// sentence that says there is none in the range.
std::string sagWindowText(const SagWindow& window, const SagWindowParameters& parameters, CableType type,
                          std::string_view decimalSeparator);

}  // namespace cablesel::cli
