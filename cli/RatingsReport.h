#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "analysis/RatingTable.h"
#include "engine/CableType.h"

namespace cablesel::cli {

// {"ok":true,"verdict":…,"rows":[…]}, with "calculationError" after a null
// verdict when the calculation failed; an error row has only its catalogue
// values, its status and its error.
nlohmann::ordered_json ratingTableJson(const RatingTable& table);

// "выбран", "проходит", "не проходит" or "ошибка: " and the row's error.
std::string ratingStatusText(const RatingRow& row);

// The verdict, or the calculation's error, over a table of every row; the
// rows are named by their lines in the catalogue of the type.
std::string ratingTableText(const RatingTable& table, CableType type, std::string_view decimalSeparator);

}  // namespace cablesel::cli
