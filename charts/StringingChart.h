#pragma once

#include <memory>
#include <string_view>

#include <QChart>

#include "analysis/StringingTable.h"

namespace cablesel::charts {

// Sag (left axis) and tension (right axis) against the temperature of the
// day, with the installation at +20 °C marked.
std::unique_ptr<QChart> createStringingChart(const StringingTable& table, std::string_view decimalSeparator);

}  // namespace cablesel::charts
