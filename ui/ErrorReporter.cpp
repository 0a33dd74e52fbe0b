#include "ui/ErrorReporter.h"

#include <QApplication>
#include <QMessageBox>

#include "engine/EngineError.h"

namespace cablesel::ui {

void MessageBoxErrorReporter::reportError(const QString& message) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    messageBoxText(messageWithFullStop(message)), QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName("ErrorBox");
    // A message quotes what was typed: shown as it is, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString messageWithFullStop(const QString& message) {
    // Compared as a UTF-16 code, so a Cyrillic letter counts as one character
    // and not as the bytes of its UTF-8 form; a surrogate lies above "." as
    // its code point does.
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

QString messageBoxText(const QString& text) {
    if (text.size() <= kMaxMessageBoxCharacters) return text;
    qsizetype kept = kMaxMessageBoxCharacters - 1;
    if (text.at(kept - 1).isHighSurrogate()) --kept;
    return text.left(kept) + u'…';
}

QString describeCurrentException() {
    try {
        throw;
    } catch (const EngineError& error) {
        // The whole text: a NUL byte in a quoted input does not end it.
        const std::string& message = error.message();
        return QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

}  // namespace cablesel::ui
