#pragma once

#include "report/ReportData.h"
#include "report/ReportNumbers.h"
#include "report/ReportSection.h"

namespace cablesel::report {

// The sections of the calculation itself, from its trace: what a reviewer
// needs to redo it by hand.
QString headerHtml(const ReportData& data, const ReportNumbers& numbers);
ReportSection inputsSection(const ReportData& data);
ReportSection climateSection(const ReportData& data, const ReportNumbers& numbers);
ReportSection rowsSection(const ReportData& data, const ReportNumbers& numbers);
ReportSection verdictSection(const ReportData& data, const ReportNumbers& numbers);
ReportSection notesSection();

}  // namespace cablesel::report
