#include "ui/ErrorReporter.h"

#include <QApplication>
#include <QMessageBox>

namespace cablesel::ui {

void MessageBoxErrorReporter::reportError(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), messageWithFullStop(message),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName("ErrorBox");
    box.exec();
}

QString messageWithFullStop(const QString& message) {
    // Compared as a UTF-16 code, so a Cyrillic letter counts as one character
    // and not as the bytes of its UTF-8 form; a surrogate lies above "." as
    // its code point does.
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

QString describeCurrentException() {
    try {
        throw;
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

}  // namespace cablesel::ui
