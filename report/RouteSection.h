#pragma once

#include "report/ReportData.h"
#include "report/ReportNumbers.h"
#include "report/ReportSection.h"

namespace cablesel::report {

// A note whose subject is a route (isRouteNote) has these sections in their
// order: the summary with the route's verdict (how it is reckoned, the
// governing rating and the spans that fail the clearance, every strain
// section, the line's profile); each section worked through as one span;
// and every span, with the stringing part each section's stringing table
// with the sag of each of its spans.
ReportSection routeSummarySection(const ReportData& data, const ReportNumbers& numbers, QList<ReportImage>& images);
ReportSection routeWorkingSection(const ReportData& data, std::size_t section, const ReportNumbers& numbers);
ReportSection routeSpansSection(const ReportData& data, const ReportNumbers& numbers);
// With the stringing part, the spans' section goes on with each section's
// stringing table, one part each.
std::size_t routeStringingCount(const ReportData& data);
ReportSection routeStringingPart(const ReportData& data, std::size_t section, const ReportNumbers& numbers);

// The route asked for but not calculated: its error.
ReportSection routeSection(const ReportData& data);

}  // namespace cablesel::report
