#pragma once

#include <functional>

#include <QString>

#include "report/ReportDocument.h"

class QPrintPreviewDialog;
class QPrinter;
class QWidget;

namespace cablesel::ui {

class ErrorReporter;

// Asks where to save the PDF, starting from the suggested path; empty when
// the user cancels. Tests put their own in place of the file dialog.
using PdfFileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;
// The print dialog: true when the user prints.
using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;

// The report in Qt's print preview, A4, with "Печать" and "Сохранить PDF…"
// on its tool bar; errors of either go to the reporter.
class ReportPreview {
public:
    ReportPreview(report::ReportDocument document, QString suggestedPdf, ErrorReporter& reporter, QWidget* parent);
    ~ReportPreview();
    ReportPreview(const ReportPreview&) = delete;
    ReportPreview& operator=(const ReportPreview&) = delete;

    void setPdfFileChooser(PdfFileChooser chooser) { chooser_ = std::move(chooser); }
    void setPrintDialogRunner(PrintDialogRunner runner) { printDialog_ = std::move(runner); }

    QPrintPreviewDialog& dialog() { return *dialog_; }
    // Shows the preview modally until the user closes it.
    void exec();

    void print();
    void savePdf();

private:
    report::ReportDocument document_;
    QString suggestedPdf_;
    ErrorReporter& reporter_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPrintPreviewDialog> dialog_;
    PdfFileChooser chooser_;
    PrintDialogRunner printDialog_;
};

// The file dialog of "Сохранить PDF…".
QString choosePdfFile(QWidget* parent, const QString& suggested);

}  // namespace cablesel::ui
