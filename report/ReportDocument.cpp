#include "report/ReportDocument.h"

#include <vector>

#include "report/AnalysisSections.h"
#include "report/AssumptionsSection.h"
#include "report/CalculationSections.h"
#include "report/RouteSection.h"

namespace cablesel::report {
namespace {

// The sections in their order; the optional parts only when asked for.
std::vector<ReportSection> reportSections(const ReportData& data, const ReportNumbers& numbers,
                                          QList<ReportImage>& images) {
    if (isRouteNote(data)) {
        std::vector<ReportSection> sections = {inputsSection(data), routeSummarySection(data, numbers, images)};
        for (std::size_t k = 0; k < data.routeWorking.size(); ++k)
            sections.push_back(routeWorkingSection(data, k, numbers));
        sections.push_back(routeSpansSection(data, numbers));
        sections.push_back(notesSection());
        return sections;
    }
    std::vector<ReportSection> sections = {
        inputsSection(data),        climateSection(data, numbers), assumptionsSection(data, numbers),
        rowsSection(data, numbers), verdictSection(data, numbers), ratingsSection(data, numbers, images),
    };
    if (data.stringing) sections.push_back(stringingSection(data, numbers, images));
    if (data.sagWindow) sections.push_back(sagWindowSection(data, numbers, images));
    if (data.spanProfile) sections.push_back(spanProfileSection(data, numbers, images));
    if (data.route) sections.push_back(routeSection(data));
    sections.push_back(notesSection());
    return sections;
}

}  // namespace

ReportDocument makeReportDocument(const ReportData& data) {
    const ReportNumbers numbers(data.job.options.decimalSeparator);
    ReportDocument document;
    document.titleBlock = data.job.titleBlock;
    document.bodyHtml = headerHtml(data, numbers);
    int number = 1;
    for (const ReportSection& section : reportSections(data, numbers, document.images)) {
        const QString breakBefore =
            section.newPage ? QStringLiteral(" style=\"page-break-before: always\"") : QString();
        document.bodyHtml +=
            QStringLiteral("<h2%1>%2. %3</h2>\n").arg(breakBefore).arg(number++).arg(section.title) + section.body;
    }
    return document;
}

QString reportStyleSheet() {
    return QStringLiteral(
        "body { font-family: 'DejaVu Sans', sans-serif; font-size: 9pt; }\n"
        "h1 { font-size: 15pt; margin-bottom: 8px; }\n"
        "h2 { font-size: 12pt; margin-top: 16px; margin-bottom: 6px; }\n"
        "h3 { font-size: 10pt; margin-top: 12px; margin-bottom: 4px; }\n"
        "p { margin-top: 4px; margin-bottom: 4px; }\n"
        "p.note { font-size: 8pt; color: #404040; }\n"
        "p.verdict { font-size: 11pt; font-weight: bold; color: #c00000; }\n"
        "p.decision { font-weight: bold; }\n"
        "p.error { color: #c00000; }\n"
        "table.grid { border-collapse: collapse; border-width: 1px; border-style: solid; border-color: #808080; "
        "margin-top: 4px; margin-bottom: 6px; }\n"
        "table.grid td, table.grid th { border-width: 1px; border-style: solid; border-color: #808080; "
        "padding: 2px; }\n"
        "th { background-color: #ececec; font-weight: bold; text-align: left; }\n"
        "table.cases, table.catalogue, table.loads { font-size: 8pt; }\n"
        "table.cases td, table.cases th { padding: 1px; }\n"
        "table.ratings { font-size: 7pt; }\n"
        "table.pairs td { padding: 1px 8px 1px 0px; }\n"
        ".typed { white-space: pre; }\n"
        ".hash { font-family: 'DejaVu Sans Mono', monospace; font-size: 8pt; }\n"
        "p.chart { margin-top: 6px; margin-bottom: 6px; }\n");
}

}  // namespace cablesel::report
