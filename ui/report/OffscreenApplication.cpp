#include "ui/report/OffscreenApplication.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <thread>

#include <QApplication>
#include <QThreadPool>

namespace cablesel::ui {
namespace {

// A command line's standard error is for its own messages: Qt's notes and
// warnings about the desktop it runs without (no runtime folder, no
// display) are no concern of a report written to a file. Its errors pass.
void keepQtQuiet(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Qt's pool threads (the raster engine fills large images with them) are
// detached: waitForDone returns while they are still ending. Wait until they
// are gone, so that what runs at exit (the leak check of a sanitized build
// among it) never meets a thread halfway through its exit.
void waitForPoolThreadsToEnd() {
    QThreadPool::globalInstance()->waitForDone();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < giveUp) {
        std::error_code error;
        auto threads = std::filesystem::directory_iterator("/proc/self/task", error);
        if (error || std::distance(threads, std::filesystem::directory_iterator()) <= 1) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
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
    waitForPoolThreadsToEnd();
    application_.reset();
    qInstallMessageHandler(nullptr);
}

}  // namespace cablesel::ui
