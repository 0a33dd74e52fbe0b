#pragma once

#include <QString>

#include "design/AtomicFile.h"
#include "report/ReportDocument.h"
#include "report/ReportModule.h"

namespace cablesel::report {

// Writes the PDF and the HTML file the paths name (an empty path is left
// out), each whole or not at all (saveFileAtomically); `special` says what
// a device or a FIFO gets. Raises DesignFileError.
void writeReportFiles(const ReportDocument& document, const ReportFiles& files, SpecialTarget special);

// What the PDF names as its creator: the program and its version.
QString reportCreator();

}  // namespace cablesel::report
