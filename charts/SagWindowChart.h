#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <QChart>

#include "analysis/SagWindow.h"

namespace cablesel::charts {

// One row of the sag window against the installation sag: the utilisation
// of the permissible load (left axis) with its 100 % line, the clearance
// (right axis) with the required one, and the row's windows shaded.
std::unique_ptr<QChart> createSagWindowChart(const SagWindow& window, const SagWindowRow& row,
                                             const std::vector<SagCurvePoint>& curve,
                                             std::string_view decimalSeparator);

}  // namespace cablesel::charts
