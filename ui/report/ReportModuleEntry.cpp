// The report module's one exported function: the window and cablesel-cli
// find it by name once they have loaded the module.
#include "report/ReportModule.h"
#include "ui/report/ReportWindowModule.h"

extern "C" __attribute__((visibility("default"))) cablesel::ReportModule& cablesel_report_module_v2() {
    static cablesel::ui::ReportWindowModule module;
    return module;
}
