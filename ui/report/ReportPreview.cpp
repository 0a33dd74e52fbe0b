/*
 * Shows a finished report in Qt's print preview and lets the user print it or save it as PDF. The
 * preview and the print command draw the same document onto the same printer object, while saving
 * writes a file from the document directly. The constructor sets up the printer, hands it to the
 * dialog and connects the actions, each wrapped so that errors reach the reporter; exec() then
 * runs the dialog.
 */
#include "ui/report/ReportPreview.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

#include "report/ReportFiles.h"
#include "report/ReportPages.h"
#include "ui/AskFileToSave.h"
#include "ui/ErrorReporter.h"
#include "ui/ScreenFit.h"
#include "ui/report/WaitCursor.h"

namespace cablesel::ui {
namespace {

// A name typed without an extension gets ".pdf" in the dialog, where the
// user sees it (and is asked before an existing file is replaced).
QString choosePdfFile(QWidget* parent, const QString& suggested) {
    // A suggestion without a folder resolves to the current directory, so the file dialog gets a
    // full starting folder.
    const QFileInfo file(suggested);
    return askFileToSave(parent, QString::fromUtf8("Сохранить отчёт в PDF"), file.absolutePath(), file.fileName(),
                         QString::fromUtf8("Документ PDF (*.pdf)"), QStringLiteral("pdf"));
}

}  // namespace

ReportPreview::ReportPreview(report::ReportDocument document, QString suggestedPdf, ErrorReporter& reporter,
                             QWidget* parent)
    : document_(std::move(document)),
      suggestedPdf_(std::move(suggestedPdf)),
      reporter_(reporter),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    printer_->setPageLayout(report::reportPageLayout());
    printer_->setDocName(QString::fromUtf8(report::kReportTitle));
    printer_->setCreator(report::reportCreator());
    // The dialog keeps a bare pointer to the printer. printer_ is declared before dialog_ in the
    // class, so the dialog is destroyed first; keep that order.
    dialog_ = std::make_unique<QPrintPreviewDialog>(printer_.get(), parent);
    dialog_->setObjectName("ReportPreview");
    dialog_->setWindowTitle(QString::fromUtf8(report::kReportTitle));
    // Qt asks for painting whenever the preview has to be generated anew, so the whole document is
    // drawn again each time.
    QObject::connect(dialog_.get(), &QPrintPreviewDialog::paintRequested, dialog_.get(),
                     reportingErrors(reporter_, [this] {
                         const WaitCursor busy;
                         report::printReport(document_, *printer_);
                     }));

    // Qt's own print button gives way to one with its name written out,
    // beside the one that saves the PDF.
    auto* bar = dialog_->findChild<QToolBar*>();
    // Qt's action is recognised by its shown text, so the text compared is looked up in the same
    // translation context as Qt's own.
    const QString qtPrint = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : bar->actions())
        if (action->text() == qtPrint) action->setVisible(false);
    bar->addSeparator();
    QAction* print = bar->addAction(QString::fromUtf8("Печать"));
    print->setObjectName("PrintReport");
    print->setShortcut(QKeySequence::Print);
    // The local action named print hides the method, hence the explicit this.
    QObject::connect(print, &QAction::triggered, dialog_.get(), reportingErrors(reporter_, [this] { this->print(); }));
    QAction* save = bar->addAction(QString::fromUtf8("Сохранить PDF…"));
    save->setObjectName("SaveReportPdf");
    save->setShortcut(QKeySequence::Save);
    QObject::connect(save, &QAction::triggered, dialog_.get(), reportingErrors(reporter_, [this] { savePdf(); }));
    fitToScreen(*dialog_, {900, 1000}, false);
}

// Defined here because the header only declares the printer and dialog classes, and unique_ptr
// needs the complete types to delete them.
ReportPreview::~ReportPreview() = default;

void ReportPreview::exec() { dialog_->exec(); }

void ReportPreview::print() {
    // The dialog works on the printer the preview uses, so settings accepted here stay on it.
    QPrintDialog dialog(printer_.get(), dialog_.get());
    dialog.setWindowTitle(QString::fromUtf8("Печать отчёта"));
    if (dialog.exec() != QDialog::Accepted) return;
    const WaitCursor busy;
    report::printReport(document_, *printer_);
}

void ReportPreview::savePdf() {
    const QString path = choosePdfFile(dialog_.get(), suggestedPdf_);
    // An empty path means that no file was chosen; nothing is written.
    if (path.isEmpty()) return;
    const WaitCursor busy;
    report::writeReportFiles(document_, {QFile::encodeName(path).toStdString(), {}}, SpecialTarget::writeIntoDevice);
    // Reached only if writing did not throw, so the next save suggests the last file actually
    // written.
    suggestedPdf_ = path;
}

}  // namespace cablesel::ui
