#pragma once

#include <optional>
#include <string>

#include "report/ReportModule.h"

namespace cablesel::ui {

// The report module itself: files without a display for cablesel-cli, the
// parts dialog and the preview for the window.
class ReportWindowModule final : public ReportModule {
public:
    ReportOutcome writeFiles(const ReportJob& job, const ReportFiles& files) override;
    void openReport(const ReportJob& job, const std::string& suggestedPdf, QWidget* parent,
                    ErrorReporter& reporter) override;
    bool editTitleBlock(TitleBlock& block, QWidget* parent) override;

private:
    // The parts chosen last, offered again; the route as the job has it
    // once another pole list is open.
    std::optional<ReportParts> lastParts_;
    std::string lastPoleListFile_;
};

}  // namespace cablesel::ui
