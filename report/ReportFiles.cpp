#include "report/ReportFiles.h"

#include <string_view>

#include "CableselVersion.h"
#include "report/ReportPages.h"

namespace cablesel::report {
namespace {

void save(const std::string& path, const QByteArray& bytes, SpecialTarget special) {
    saveFileAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), special);
}

}  // namespace

void writeReportFiles(const ReportDocument& document, const ReportFiles& files, SpecialTarget special) {
    if (!files.pdf.empty()) save(files.pdf, reportPdf(document, reportCreator()), special);
    if (!files.html.empty()) save(files.html, reportHtml(document), special);
}

QString reportCreator() { return QStringLiteral("cablesel " CABLESEL_VERSION); }

}  // namespace cablesel::report
