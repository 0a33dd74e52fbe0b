/*
 * Creates each analysis window when it is first opened, keeps one per kind, and passes the main
 * window's events on to them. A closed window that still exists is shown again, not rebuilt. When
 * one window's inputs change the host's options, its optionsEdited signal leads to showOptions,
 * which refreshes the others from the host.
 */
#include "ui/analysis/AnalysisWindowSet.h"

#include <QFile>

#include "ui/ErrorReporter.h"
#include "ui/analysis/AnalysisWindow.h"
#include "ui/analysis/MethodComparisonWindow.h"
#include "ui/analysis/RatingsWindow.h"
#include "ui/analysis/RouteWindow.h"
#include "ui/analysis/SagSelectionWindow.h"
#include "ui/analysis/SpanProfileWindow.h"
#include "ui/analysis/StringingWindow.h"

namespace cablesel::ui {
namespace {

// A new window is a class derived from AnalysisWindow and a row here (and
// its kind, and the menu item that opens it).
struct WindowKind {
    AnalysisKind kind;
    AnalysisWindow* (*create)(AnalysisHost& host);
};

// Each instantiation has the same signature, so the table can hold plain function pointers. Window
// needs a constructor that takes the host.
template <typename Window>
AnalysisWindow* create(AnalysisHost& host) {
    return new Window(host);
}

const WindowKind kWindowKinds[] = {
    {AnalysisKind::ratings, create<RatingsWindow>},
    {AnalysisKind::stringing, create<StringingWindow>},
    {AnalysisKind::sagWindow, create<SagSelectionWindow>},
    {AnalysisKind::spanProfile, create<SpanProfileWindow>},
    {AnalysisKind::route, create<RouteWindow>},
    {AnalysisKind::methods, create<MethodComparisonWindow>},
};

// No exception may leave the plugin: its type would not be known there.
template <typename Action>
void reportingTo(AnalysisHost& host, Action action) {
    // An exception ends the whole action, so a loop inside it does not go on to the remaining
    // windows.
    try {
        action();
    } catch (...) {
        host.errorReporter().reportError(describeCurrentException());
    }
}

}  // namespace

AnalysisWindowSet::AnalysisWindowSet(AnalysisHost& host) : host_(host) {}

AnalysisWindowSet::~AnalysisWindowSet() {
    // A window already deleted by its parent has set its QPointer to null, and deleting null does
    // nothing.
    for (auto& [kind, window] : windows_) delete window.data();
}

void AnalysisWindowSet::open(AnalysisKind kind) {
    reportingTo(host_, [&] {
        // The subscript adds a null entry for a kind not opened before, which is why the loops
        // over windows_ test each pointer.
        QPointer<AnalysisWindow>& window = windows_[kind];
        if (window && window->isVisible()) {
            window->raise();
            window->activateWindow();
            return;
        }
        if (!window) {
            for (const WindowKind& k : kWindowKinds)
                if (k.kind == kind) window = k.create(host_);
            if (!window) return;
            AnalysisWindow* created = window;
            // With created as the context object the connection ends with the window. The
            // destructor deletes the windows, so the captured this outlives the connection.
            QObject::connect(created, &AnalysisWindow::optionsEdited, created,
                             [this, created] { reportingTo(host_, [&] { showOptions(created, false); }); });
        }
        window->show();
        window->raise();
        window->activateWindow();
        // Also catches up on main calculations that calculationSucceeded did not pass on while the
        // window was hidden.
        window->calculateIfReady();
    });
}

void AnalysisWindowSet::calculationSucceeded() {
    reportingTo(host_, [&] {
        for (auto& [kind, window] : windows_)
            if (window && window->isVisible()) window->calculateIfReady();
    });
}

void AnalysisWindowSet::calculationFailed() {
    reportingTo(host_, [&] {
        // Hidden windows are told too, so one that is reopened but not ready to calculate still
        // carries the notice.
        for (auto& [kind, window] : windows_)
            if (window) window->mainCalculationFailed();
    });
}

void AnalysisWindowSet::analysisOptionsReplaced() {
    reportingTo(host_, [&] { showOptions(nullptr, true); });
}

std::string AnalysisWindowSet::inputNotSaved() const {
    std::string message;
    reportingTo(host_, [&] {
        for (const auto& [kind, window] : windows_)
            if (window && message.empty()) message = window->inputNotSaved();
    });
    return message;
}

std::string AnalysisWindowSet::poleListFile() const {
    // qobject_cast of null is null, so the test below also covers a route window that was never
    // opened.
    const auto* route = qobject_cast<const RouteWindow*>(window(AnalysisKind::route));
    return route ? QFile::encodeName(route->poleListFile()).toStdString() : std::string();
}

void AnalysisWindowSet::showOptions(const AnalysisWindow* source, bool all) {
    // Showing options does not start another round: AnalysisWindow ignores textChanged while it
    // fills its inputs, so optionsEdited is not emitted. The source is skipped because it already
    // holds the edit.
    const AnalysisOptions options = host_.analysisOptions();
    for (auto& [kind, window] : windows_)
        if (window && window != source) window->showOptions(options, all);
}

AnalysisWindow* AnalysisWindowSet::window(AnalysisKind kind) const {
    // Uses find because the subscript would insert an entry and is not available in a const
    // method.
    const auto found = windows_.find(kind);
    return found == windows_.end() ? nullptr : found->second.data();
}

std::unique_ptr<AnalysisWindows> createAnalysisWindows(AnalysisHost& host) {
    return std::make_unique<AnalysisWindowSet>(host);
}

}  // namespace cablesel::ui
