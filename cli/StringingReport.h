#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "analysis/StringingTable.h"
#include "engine/CableType.h"

namespace cablesel::cli {

// {"ok":true,"slot":…,"rating":…,"returns":N,"rows":[{"temperature":…,
// "sag":…,"tension":…,"supportTension":…,"waveReturnTime":…},…]}.
nlohmann::ordered_json stringingTableJson(const StringingTable& table);

// The cable, with its line in the catalogue of the type, and the number of
// wave returns over a table of the rows.
std::string stringingTableText(const StringingTable& table, CableType type, std::string_view decimalSeparator);

}  // namespace cablesel::cli
