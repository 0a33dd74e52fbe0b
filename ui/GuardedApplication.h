#pragma once

#include <QApplication>

#include "ui/ErrorReporter.h"

namespace cablesel::ui {

// The application object. Handlers catch their own errors (see
// reportingErrors); notify is the last resort for anything that escapes an
// event handler anyway, so that the program goes on.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    void setErrorReporter(ErrorReporter* reporter);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    ErrorReporter* reporter_ = nullptr;
};

}  // namespace cablesel::ui
