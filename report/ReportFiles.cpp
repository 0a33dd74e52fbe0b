#include "report/ReportFiles.h"

#include "CableselVersion.h"
#include "report/ReportPages.h"

namespace cablesel::report {

// Each written as it is made, never held whole: a long route's note runs to
// thousands of pages.
void writeReportFiles(const ReportDocument& document, const ReportFiles& files, SpecialTarget special) {
    if (!files.pdf.empty())
        saveFileAtomically(
            files.pdf, [&](const ByteSink& sink) { writeReportPdf(document, reportCreator(), sink); }, special);
    if (!files.html.empty())
        saveFileAtomically(
            files.html, [&](const ByteSink& sink) { writeReportHtml(document, sink); }, special);
}

QString reportCreator() { return QStringLiteral("cablesel " CABLESEL_VERSION); }

}  // namespace cablesel::report
