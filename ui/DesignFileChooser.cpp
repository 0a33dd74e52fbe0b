/*
 * Runs Qt's file dialogs for opening and saving a design. Both choosers set up a dialog with the
 * same name filter and hand it to chosen(), which blocks until the user answers and turns a cancel
 * into an empty string.
 */
#include "ui/DesignFileChooser.h"

#include <QFileDialog>

#include "design/DesignRecord.h"

namespace cablesel::ui {
namespace {

// The length is passed along, so the conversion does not depend on a terminating NUL.
const QString kExtension =
    QString::fromUtf8(kDesignFileExtension.data(), static_cast<qsizetype>(kDesignFileExtension.size()));

QString filter() { return QString::fromUtf8("Расчёты cablesel (*") + kExtension + ")"; }

QString chosen(QFileDialog& dialog) {
    // front() needs a non-empty list, so an accepted dialog without a file counts as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace

QString DialogDesignFileChooser::fileToOpen(QWidget* parent, const QString& startFolder) {
    QFileDialog dialog(parent, QString::fromUtf8("Открыть расчёт"), startFolder, filter());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosen(dialog);
}

QString DialogDesignFileChooser::fileToSave(QWidget* parent, const QString& suggestion) {
    QFileDialog dialog(parent, QString::fromUtf8("Сохранить расчёт"), suggestion, filter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Added before the dialog asks whether to replace an existing file, so
    // that it asks about the file that will really be written.
    dialog.setDefaultSuffix(kExtension.mid(1));
    return chosen(dialog);
}

QString withDesignFileExtension(const QString& path) {
    // Case is ignored, so a name ending in the extension in capitals gets no second one.
    return path.endsWith(kExtension, Qt::CaseInsensitive) ? path : path + kExtension;
}

}  // namespace cablesel::ui
