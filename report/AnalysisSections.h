#pragma once

#include "report/ReportData.h"
#include "report/ReportNumbers.h"
#include "report/ReportSection.h"

namespace cablesel::report {

// The sections of the analyses: every rating of the group, and the parts the
// user asks for. A chart goes into `images`, which the section names.
ReportSection ratingsSection(const ReportData& data, const ReportNumbers& numbers, QList<ReportImage>& images);
ReportSection stringingSection(const ReportData& data, const ReportNumbers& numbers, QList<ReportImage>& images);
ReportSection sagWindowSection(const ReportData& data, const ReportNumbers& numbers, QList<ReportImage>& images);
ReportSection spanProfileSection(const ReportData& data, const ReportNumbers& numbers, QList<ReportImage>& images);

}  // namespace cablesel::report
