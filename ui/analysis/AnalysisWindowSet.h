#pragma once

#include <map>
#include <memory>

#include <QPointer>

#include "ui/AnalysisPlugin.h"

namespace cablesel::ui {

class AnalysisWindow;

// The analysis windows of one main window, one of each kind, created when
// first opened and kept (hidden) when closed, with what was typed into them.
// An option typed into one window shows in every other window that has it.
class AnalysisWindowSet final : public AnalysisWindows {
public:
    explicit AnalysisWindowSet(AnalysisHost& host);
    ~AnalysisWindowSet() override;

    void open(AnalysisKind kind) override;
    void calculationSucceeded() override;
    void calculationFailed() override;
    void analysisOptionsReplaced() override;
    std::string inputNotSaved() const override;
    std::string poleListFile() const override;

    // The window of that kind; none before it was first opened.
    AnalysisWindow* window(AnalysisKind kind) const;

private:
    // The host's options into every window but `source`.
    void showOptions(const AnalysisWindow* source, bool all);

    AnalysisHost& host_;
    std::map<AnalysisKind, QPointer<AnalysisWindow>> windows_;
};

// What the plugin hands the main window.
std::unique_ptr<AnalysisWindows> createAnalysisWindows(AnalysisHost& host);

}  // namespace cablesel::ui
