/*
 * Makes reports in two ways: straight to files, with the outcome returned as a status, or through
 * the parts dialog and the preview, with errors sent to the reporter. Both build the document with
 * the same function from a job. The parts accepted last are kept in the module between calls and
 * offered again.
 */
#include "ui/report/ReportWindowModule.h"

#include <QFile>

#include "design/DesignFileError.h"
#include "engine/EngineError.h"
#include "report/ReportData.h"
#include "report/ReportFiles.h"
#include "ui/ErrorReporter.h"
#include "ui/report/OffscreenApplication.h"
#include "ui/report/ReportPartsDialog.h"
#include "ui/report/ReportPreview.h"
#include "ui/report/TitleBlockDialog.h"
#include "ui/report/WaitCursor.h"

namespace cablesel::ui {
namespace {

// The report of the job, or the error that kept it from being made.
report::ReportDocument reportOf(const ReportJob& job) { return report::makeReportDocument(gatherReport(job)); }

}  // namespace

ReportOutcome ReportWindowModule::writeFiles(const ReportJob& job, const ReportFiles& files) {
    // Declared first, so that the application exists before the document is made and outlives it.
    const OffscreenApplication application;
    // The optional carries the document from the first try block to the second; they are separate
    // so that a failure to make the report and a failure to write it get different statuses.
    std::optional<report::ReportDocument> document;
    try {
        document = reportOf(job);
    } catch (const std::bad_alloc&) {
        // Lack of memory is passed on to the caller instead of being turned into a message, which
        // would itself need memory.
        throw;
    } catch (...) {
        return {ReportOutcome::Status::notMade, describeCurrentException().toStdString()};
    }
    try {
        // The command line's report may go to a pipe or a device.
        report::writeReportFiles(*document, files, SpecialTarget::writeInto);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        return {ReportOutcome::Status::notWritten, describeCurrentException().toStdString()};
    }
    return {};
}

void ReportWindowModule::openReport(const ReportJob& job, const std::string& suggestedPdf, QWidget* parent,
                                    ErrorReporter& reporter) {
    reportingErrors(reporter, [&] {
        ReportParts offered = lastParts_.value_or(job.parts);
        // With another pole list only the route goes back to the job's setting; the other parts
        // stay as last chosen.
        if (job.poleListFile != lastPoleListFile_) offered.route = job.parts.route;
        ReportPartsDialog dialog(offered, job, parent);
        if (dialog.exec() != QDialog::Accepted) return;
        // Remembered before the report is made, so the choice survives if making it fails.
        lastParts_ = dialog.parts();
        lastPoleListFile_ = job.poleListFile;
        ReportJob chosen = job;
        chosen.parts = *lastParts_;
        // The lambda bounds the life of the wait cursor: it ends once the document is made, before
        // the preview opens.
        report::ReportDocument document = [&] {
            const WaitCursor busy;
            return reportOf(chosen);
        }();
        ReportPreview preview(std::move(document), QFile::decodeName(suggestedPdf.c_str()), reporter, parent);
        preview.exec();
    })();
}

bool ReportWindowModule::editTitleBlock(TitleBlock& block, QWidget* parent) {
    TitleBlockDialog dialog(block, parent);
    // On cancel the caller's block stays untouched.
    if (dialog.exec() != QDialog::Accepted) return false;
    block = dialog.titleBlock();
    return true;
}

}  // namespace cablesel::ui
