#include "report/ReportFiles.h"

#include <string_view>

#include "CableselVersion.h"
#include "design/AtomicFile.h"
#include "report/ReportPages.h"

namespace cablesel::report {
namespace {

void save(const std::string& path, const QByteArray& bytes) {
    saveFileAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                       SpecialTarget::writeInto);
}

}  // namespace

void writeReportFiles(const ReportDocument& document, const ReportFiles& files) {
    if (!files.pdf.empty()) save(files.pdf, reportPdf(document, reportCreator()));
    if (!files.html.empty()) save(files.html, reportHtml(document));
}

QString reportCreator() { return QStringLiteral("cablesel " CABLESEL_VERSION); }

}  // namespace cablesel::report
