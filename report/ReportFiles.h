#pragma once

#include <QString>

#include "report/ReportDocument.h"
#include "report/ReportModule.h"

namespace cablesel::report {

// Writes the PDF and the HTML file the paths name (an empty path is left
// out), each whole or not at all (saveFileAtomically); a device or a FIFO
// takes the bytes as they are. Raises DesignFileError.
void writeReportFiles(const ReportDocument& document, const ReportFiles& files);

// What the PDF names as its creator: the program and its version.
QString reportCreator();

}  // namespace cablesel::report
