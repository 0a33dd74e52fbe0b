#include "ui/report/OffscreenApplication.h"

#include <cstdio>

#include <QApplication>
#include <QThreadPool>

#include "ui/ThreadsAtExit.h"

namespace cablesel::ui {
namespace {

// A command line's standard error is for its own messages: Qt's notes and
// warnings about the desktop it runs without (no runtime folder, no
// display) are no concern of a report written to a file. Its errors pass.
void keepQtQuiet(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

OffscreenApplication::OffscreenApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    qInstallMessageHandler(keepQtQuiet);
    // Widgets, not just a GUI application: the charts are graphics widgets.
    application_ = std::make_unique<QApplication>(argc_, argv_);
}

OffscreenApplication::~OffscreenApplication() {
    if (!application_) return;
    QThreadPool::globalInstance()->waitForDone();
    application_.reset();
    waitForOtherThreadsToEnd();
    qInstallMessageHandler(nullptr);
}

}  // namespace cablesel::ui
