#pragma once

#include <QByteArray>
#include <QPageLayout>

#include "design/AtomicFile.h"
#include "report/ReportDocument.h"

class QPagedPaintDevice;

namespace cablesel::report {

// A4, portrait, with the report's margins.
QPageLayout reportPageLayout();

// Lays the report out on the pages of the device (its page size and
// margins) and paints every page with its title block: the full one at the
// foot of the first, the short one with "Лист N / Листов M" on the others. The same for a printer, the preview and a
// PDF. Raises std::runtime_error when the device cannot be painted on (a printer that does not start).
void printReport(const ReportDocument& document, QPagedPaintDevice& device);

// The report as an A4 PDF with its fonts embedded, handed to the sink as it
// is written; what the sink raises is raised again once the writer is done.
void writeReportPdf(const ReportDocument& document, const QString& creator, const ByteSink& sink);

// The report as one HTML file, its style and its pictures inside it, handed
// to the sink part by part.
void writeReportHtml(const ReportDocument& document, const ByteSink& sink);

}  // namespace cablesel::report
