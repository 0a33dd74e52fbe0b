#include "ui/SaveToFile.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>

#include "engine/EngineError.h"

namespace cablesel::ui {
namespace {

[[noreturn]] void raiseNotSaved(const QString& fileName, const QString& reason) {
    throw EngineError(QString::fromUtf8("Не удалось сохранить файл \"%1\": %2")
                          .arg(QDir::toNativeSeparators(fileName), reason)
                          .toStdString());
}

bool isCharacterDevice(const QFileInfo& file) {
    struct stat status {};
    return ::stat(QFile::encodeName(file.absoluteFilePath()).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}

}  // namespace

QString askFileToSave(QWidget* parent, const QString& caption, const QString& folder, const QString& suggestedName,
                      const QString& filter, const QString& suffix) {
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setObjectName("SaveFileDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

void saveFileAtomically(const QString& fileName, const QByteArray& bytes) {
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile()) {
        // A device (/dev/null, /dev/full) has no file to replace: renaming
        // over it would put a file in its place. It is written straight
        // into. Anything else that is not a file (a folder, a pipe, which
        // would block until a reader comes) is refused.
        if (!isCharacterDevice(target)) raiseNotSaved(fileName, QString::fromUtf8("это не обычный файл"));
        QFile device(fileName);
        if (!device.open(QIODevice::WriteOnly) || device.write(bytes) != bytes.size() || !device.flush())
            raiseNotSaved(fileName, device.errorString());
        return;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) raiseNotSaved(fileName, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        raiseNotSaved(fileName, reason);
    }
    if (!file.commit()) raiseNotSaved(fileName, file.errorString());
}

}  // namespace cablesel::ui
