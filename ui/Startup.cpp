#include "ui/Startup.h"

#include "ui/Appearance.h"
#include "ui/ErrorReporter.h"
#include "ui/GuardedApplication.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace cablesel::ui {

int runProgram(int& argc, char** argv, const std::function<void(QWidget& mainWindow)>& beforeShow) {
    GuardedApplication application(argc, argv);
    setUpAppearance();
    MessageBoxErrorReporter reporter;
    application.setErrorReporter(&reporter);
    TForm1 Form1(reporter);
    // Lives as long as the main window, which shows it from its menu.
    TAboutBox AboutBox(&Form1);
    Form1.setAboutBox(&AboutBox);
    if (beforeShow) beforeShow(Form1);
    Form1.show();
    return application.exec();
}

}  // namespace cablesel::ui
