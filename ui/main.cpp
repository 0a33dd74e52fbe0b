// Start-up: the application, the main window, the hidden About window and
// the message loop until the main window closes.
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
    windows.mainWindow().show();
    return application.exec();
}
