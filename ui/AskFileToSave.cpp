/*
 * Runs a modal save dialog and returns the single path chosen in it, or an empty string.
 */
#include "ui/AskFileToSave.h"

#include <QFileDialog>

namespace cablesel::ui {

QString askFileToSave(QWidget* parent, const QString& caption, const QString& folder, const QString& suggestedName,
                      const QString& filter, const QString& suffix) {
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setObjectName("SaveFileDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(suggestedName);
    // Both ways of ending without a path look alike, so callers test just isEmpty().
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace cablesel::ui
