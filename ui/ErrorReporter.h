#pragma once

#include <utility>

#include <QString>

class QWidget;

namespace cablesel::ui {

// The one place where an error that ends a handler is shown to the user.
class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
    virtual void reportError(const QString& message) = 0;
};

// Shows the error in a modal message box: error icon, one "OK" button, the
// application's name as caption.
class MessageBoxErrorReporter : public ErrorReporter {
public:
    void reportError(const QString& message) override;
};

// The message as the box shows it: a full stop is added when the last
// character's code lies above that of ".".
QString messageWithFullStop(const QString& message);

// A message box shows at most this many characters of a message; the
// command line and files keep messages whole.
inline constexpr qsizetype kMaxMessageBoxCharacters = 1000;

// The text as a message box shows it: cut with "…" to
// kMaxMessageBoxCharacters, never inside a character.
QString messageBoxText(const QString& text);

// Text of an exception of unknown kind.
QString describeCurrentException();

// Wraps a handler (taking no arguments; Qt drops a signal's arguments) so that no exception leaves it into Qt's event
// loop (Qt is built without exception support); the error goes to the reporter instead.
template <typename Handler>
auto reportingErrors(ErrorReporter& reporter, Handler handler) {
    return [&reporter, handler = std::move(handler)]() {
        try {
            handler();
        } catch (...) {
            reporter.reportError(describeCurrentException());
        }
    };
}

}  // namespace cablesel::ui
