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

// The working of one design from its trace, for the note of a span and for
// each section of a route: the climate, every row the search evaluated, and
// the values of the last evaluated row as the window shows them.
enum class RowPages { ofTheirOwn, runOn };
QString climateHtml(const CalculationTrace& trace, const ReportNumbers& numbers);
QString rowsHtml(const CalculationTrace& trace, const ReportNumbers& numbers, RowPages pages);
QString resultValuesHtml(const CalculationResult& result, const ReportNumbers& numbers);

}  // namespace cablesel::report
