#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "report/ReportModule.h"
#include "ui/report/ReportPreview.h"

namespace cablesel::ui {

// The report module itself: files without a display for cablesel-cli, the
// parts dialog and the preview for the window.
class ReportWindowModule final : public ReportModule {
public:
    ReportOutcome writeFiles(const ReportJob& job, const ReportFiles& files) override;
    void openReport(const ReportJob& job, const std::string& suggestedPdf, QWidget* parent,
                    ErrorReporter& reporter) override;

    // Tests answer the dialogs themselves.
    void setPartsChooser(std::function<std::optional<ReportParts>(const ReportJob&, QWidget*)> chooser) {
        partsChooser_ = std::move(chooser);
    }
    void setPreviewRunner(std::function<void(ReportPreview&)> runner) { previewRunner_ = std::move(runner); }

private:
    std::optional<ReportParts> chooseParts(const ReportJob& job, QWidget* parent);

    std::optional<ReportParts> lastParts_;
    std::function<std::optional<ReportParts>(const ReportJob&, QWidget*)> partsChooser_;
    std::function<void(ReportPreview&)> previewRunner_;
};

}  // namespace cablesel::ui
