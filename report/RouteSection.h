#pragma once

#include "report/ReportData.h"
#include "report/ReportNumbers.h"
#include "report/ReportSection.h"

namespace cablesel::report {

// The route from its pole list: how it is reckoned, the governing rating and
// the spans that fail the clearance, every strain section and every span,
// the line's profile, and with the stringing part each section's stringing
// table with the sag of each of its spans.
ReportSection routeSection(const ReportData& data, const ReportNumbers& numbers, QList<ReportImage>& images);

}  // namespace cablesel::report
