#pragma once

#include <string>
#include <string_view>

#include "analysis/Route.h"
#include "cli/OutputChannel.h"
#include "engine/CableType.h"

namespace cablesel::cli {

// Both are written a few lines at a time, so that neither is ever kept
// whole (a route of 10,000 poles writes some megabytes); both raise
// OutputError at the first failed write.

// One JSON object: {"ok":true,"encoding":…,"separator":…,"poles":[…],
// "sections":[…],"governing":…,"sectionsWithoutCable":[…],
// "failingSpans":[…]}, every figure of the route raw; each pole and each
// section on a line of its own.
void writeRouteJson(const Route& route, OutputChannel& out);

// Per section its poles, ruling span, choices, rating table in short, spans
// with their clearances and stringing table; then the route's governing
// rating and the spans that fail the clearance. Rows of the rating tables
// are named by their lines in the catalogue of the type.
void writeRouteText(const Route& route, CableType type, std::string_view decimalSeparator, OutputChannel& out);

}  // namespace cablesel::cli
