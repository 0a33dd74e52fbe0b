#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include <QChart>

#include "analysis/Route.h"

namespace cablesel::charts {

// The route from the side, the whole line or one of its sections, at
// distances along the line from its first pole: the poles at their
// suspension heights (the anchors marked), the cable of each span at its
// largest vertical sag (as cableCurve draws it), the ground with its rise at
// mid-span, the required clearance above the ground's highest point where
// a span has one, and the spans that fail it in red, their lowest points
// marked (only marked where they are too many to draw). A section whose
// spans were not calculated has no cable.
std::unique_ptr<QChart> createRouteChart(const Route& route, std::optional<std::size_t> section,
                                         std::string_view decimalSeparator);

}  // namespace cablesel::charts
