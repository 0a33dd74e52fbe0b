#pragma once

#include <string>

#include "report/ReportJob.h"

class QWidget;

namespace cablesel {

namespace ui {
class ErrorReporter;
}

// Where a report goes; an empty path is not written.
struct ReportFiles {
    std::string pdf;
    std::string html;
};

struct ReportOutcome {
    enum class Status {
        done,
        notMade,     // the calculation failed, or the catalogue could not be read: no file is written
        notWritten,  // a file could not be written
    };
    Status status = Status::done;
    std::string error;  // the message, as the window would show it
};

// The report with Qt, its charts and its preview, in a module of its own:
// the window and cablesel-cli load it only when a report is asked for, so
// that neither pays for it otherwise. Plain C++ at the boundary; no
// exception leaves these calls.
class ReportModule {
public:
    virtual ~ReportModule() = default;

    // Makes the report without a display and writes its files, each whole or
    // not at all. Starts an offscreen Qt application when none runs.
    virtual ReportOutcome writeFiles(const ReportJob& job, const ReportFiles& files) = 0;

    // "Отчёт…" of the window: asks which parts go in (those last chosen,
    // at first those of the job), then shows the report in a print preview
    // over the parent, with "Печать" and "Сохранить PDF…", whose file
    // dialog starts at `suggestedPdf`. Errors go to the reporter, as the
    // window shows them.
    virtual void openReport(const ReportJob& job, const std::string& suggestedPdf, QWidget* parent,
                            ui::ErrorReporter& reporter) = 0;

    // "Основная надпись…" of the window: the title block in a dialog over
    // the parent. True, with the block changed, when the user accepts it.
    virtual bool editTitleBlock(TitleBlock& block, QWidget* parent) = 0;
};

}  // namespace cablesel

// The module's one exported function; the version in its name changes with
// the interface above.
#define CABLESEL_REPORT_MODULE_ENTRY "cablesel_report_module_v2"
extern "C" {
using CableselReportModuleEntry = cablesel::ReportModule& (*)();
}
