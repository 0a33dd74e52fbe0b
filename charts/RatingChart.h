#pragma once

#include <memory>
#include <string_view>

#include <QChart>

#include "analysis/RatingTable.h"

namespace cablesel::charts {

// The utilisation of every rating of the group as bars, coloured by their
// status, with the permissible load (100 %) as a line.
std::unique_ptr<QChart> createUtilisationChart(const RatingTable& table, std::string_view decimalSeparator);

}  // namespace cablesel::charts
