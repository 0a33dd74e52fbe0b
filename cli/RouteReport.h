#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "analysis/Route.h"
#include "engine/CableType.h"

namespace cablesel::cli {

// {"ok":true,"encoding":…,"separator":…,"poles":[…],"sections":[…],
// "governing":…,"sectionsWithoutCable":[…],"failingSpans":[…]}: every
// figure of the route, raw.
nlohmann::ordered_json routeJson(const Route& route);

// Per section its poles, ruling span, choices, rating table in short, spans
// with their clearances and stringing table; then the route's governing
// rating and the spans that fail the clearance. Rows of the rating tables
// are named by their lines in the catalogue of the type.
std::string routeText(const Route& route, CableType type, std::string_view decimalSeparator);

}  // namespace cablesel::cli
