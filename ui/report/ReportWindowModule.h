#pragma once

#include <optional>

#include "report/ReportModule.h"

namespace cablesel::ui {

// The report module itself: files without a display for cablesel-cli, the
// parts dialog and the preview for the window.
class ReportWindowModule final : public ReportModule {
public:
    ReportOutcome writeFiles(const ReportJob& job, const ReportFiles& files) override;
    void openReport(const ReportJob& job, const std::string& suggestedPdf, QWidget* parent,
                    ErrorReporter& reporter) override;

private:
    // The parts chosen last, offered again.
    std::optional<ReportParts> lastParts_;
};

}  // namespace cablesel::ui
