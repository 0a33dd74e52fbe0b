/*
 * Passes exceptions that escape Qt's event delivery to the reporter, if one is set, and returns
 * false for that event.
 */
#include "ui/GuardedApplication.h"

namespace cablesel::ui {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void GuardedApplication::setErrorReporter(ErrorReporter* reporter) { reporter_ = reporter; }

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // With nobody to report to, the exception travels on.
        if (reporter_ == nullptr) throw;
        reporter_->reportError(describeCurrentException());
        return false;
    }
}

}  // namespace cablesel::ui
