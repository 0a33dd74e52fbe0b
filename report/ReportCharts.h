#pragma once

#include <memory>

#include <QChart>
#include <QSize>

#include "report/ReportSection.h"

namespace cablesel::report {

// The charts are drawn as large as the analysis windows show them, so that
// their legends and axis titles have room, then laid out as wide as the
// page's text (layout pixels, 96 dpi).
inline constexpr QSize kChartDrawnSize(880, 450);
inline constexpr int kChartLaidOutWidth = 660;

// The chart drawn into a picture of the report, with enough pixels to print
// sharply; `name` is what the HTML calls it.
ReportImage chartImage(std::unique_ptr<QChart> chart, const QString& name);

// The <img> element that shows the picture at its layout size.
QString imageHtml(const ReportImage& image);

}  // namespace cablesel::report
