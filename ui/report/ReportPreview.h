#pragma once

#include <memory>

#include <QString>

#include "report/ReportDocument.h"

class QPrintPreviewDialog;
class QPrinter;
class QWidget;

namespace cablesel::ui {

class ErrorReporter;

// The report in Qt's print preview, A4, with "Печать" and "Сохранить PDF…"
// on its tool bar; errors of either go to the reporter.
class ReportPreview {
public:
    ReportPreview(report::ReportDocument document, QString suggestedPdf, ErrorReporter& reporter, QWidget* parent);
    ~ReportPreview();
    ReportPreview(const ReportPreview&) = delete;
    ReportPreview& operator=(const ReportPreview&) = delete;

    // Shows the preview modally until the user closes it.
    void exec();

private:
    void print();
    void savePdf();

    report::ReportDocument document_;
    QString suggestedPdf_;
    ErrorReporter& reporter_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPrintPreviewDialog> dialog_;
};

}  // namespace cablesel::ui
