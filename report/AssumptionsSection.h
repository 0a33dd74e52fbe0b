#pragma once

#include "report/ReportData.h"
#include "report/ReportNumbers.h"
#include "report/ReportSection.h"

namespace cablesel::report {

// "Допущения методики": what the method in force assumes and leaves out,
// so that a reviewer need not look it up in the manual.
ReportSection assumptionsSection(const ReportData& data, const ReportNumbers& numbers);

}  // namespace cablesel::report
