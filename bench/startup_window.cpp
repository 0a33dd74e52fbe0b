// The program's start-up, ending once the main window's first frame is
// painted.
#include "FirstPaintQuitter.h"
#include "ui/Appearance.h"
#include "ui/ErrorReporter.h"
#include "ui/GuardedApplication.h"
#include "ui/ProgramWindows.h"

int main(int argc, char** argv) {
    cablesel::ui::GuardedApplication application(argc, argv);
    cablesel::ui::setUpAppearance();
    cablesel::ui::MessageBoxErrorReporter reporter;
    application.setErrorReporter(&reporter);
    cablesel::ui::ProgramWindows windows(reporter);
    FirstPaintQuitter quitter(&windows.mainWindow());
    windows.mainWindow().show();
    return application.exec();
}
