#include "report/ReportDocument.h"

#include <functional>
#include <vector>

#include "report/AnalysisSections.h"
#include "report/AssumptionsSection.h"
#include "report/CalculationSections.h"
#include "report/RouteSection.h"

namespace cablesel::report {
namespace {

// Fast rather than small: the text of the tables shrinks several times over.
constexpr int kPartCompression = 1;

QByteArray stored(const QString& html) { return qCompress(html.toUtf8(), kPartCompression); }

// The sections in their order, each handed on as it is made; the optional
// parts only when asked for.
void reportSections(const ReportData& data, const ReportNumbers& numbers, QList<ReportImage>& images,
                    const std::function<void(const ReportSection&)>& add) {
    add(inputsSection(data));
    if (isRouteNote(data)) {
        add(routeSummarySection(data, numbers, images));
        for (std::size_t k = 0; k < data.routeWorking.size(); ++k) add(routeWorkingSection(data, k, numbers));
        add(routeSpansSection(data, numbers));
        for (std::size_t k = 0; k < routeStringingCount(data); ++k) add(routeStringingPart(data, k, numbers));
        add(notesSection());
        return;
    }
    add(climateSection(data, numbers));
    add(assumptionsSection(data, numbers));
    add(rowsSection(data, numbers));
    add(verdictSection(data, numbers));
    add(ratingsSection(data, numbers, images));
    if (data.stringing) add(stringingSection(data, numbers, images));
    if (data.sagWindow) add(sagWindowSection(data, numbers, images));
    if (data.spanProfile) add(spanProfileSection(data, numbers, images));
    if (data.route) add(routeSection(data));
    add(notesSection());
}

}  // namespace

ReportDocument makeReportDocument(const ReportData& data) {
    const ReportNumbers numbers(data.job.options.decimalSeparator);
    ReportDocument document;
    document.titleBlock = data.job.titleBlock;
    document.bodyParts.push_back(stored(headerHtml(data, numbers)));
    int number = 1;
    reportSections(data, numbers, document.images, [&](const ReportSection& section) {
        if (section.continues) {
            document.bodyParts.push_back(stored(section.body));
            return;
        }
        const QString breakBefore =
            section.newPage ? QStringLiteral(" style=\"page-break-before: always\"") : QString();
        document.bodyParts.push_back(stored(
            QStringLiteral("<h2%1>%2. %3</h2>\n").arg(breakBefore).arg(number++).arg(section.title) + section.body));
    });
    return document;
}

QByteArray bodyPart(const ReportDocument& document, std::size_t part) { return qUncompress(document.bodyParts[part]); }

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
