#pragma once

#include <memory>
#include <string_view>

#include <QChart>

#include "analysis/SpanProfile.h"

namespace cablesel::charts {

// The span from the side: the poles at the suspension height, the cable in
// each load case (its vertical sag as a parabola between the supports), the
// ground with its rise, the required clearance above it when one is given,
// and the lowest clearance at mid-span.
std::unique_ptr<QChart> createSpanProfileChart(const SpanProfile& profile, std::string_view decimalSeparator);

}  // namespace cablesel::charts
