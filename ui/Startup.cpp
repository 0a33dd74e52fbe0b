#include "ui/Startup.h"

#include <QFile>
#include <QStringList>
#include <QTimer>

#include "ui/Appearance.h"
#include "ui/DesignDocument.h"
#include "ui/ErrorReporter.h"
#include "ui/GuardedApplication.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace cablesel::ui {

int runProgram(int& argc, char** argv, const std::function<void(QWidget& mainWindow)>& beforeShow) {
    GuardedApplication application(argc, argv);
    // What is left once Qt has taken its own options: design files.
    QStringList designFiles;
    for (int i = 1; i < argc; ++i) designFiles << QFile::decodeName(argv[i]);
    setUpAppearance();
    MessageBoxErrorReporter reporter;
    application.setErrorReporter(&reporter);
    TForm1 Form1(reporter);
    // Lives as long as the main window, which shows it from its menu.
    TAboutBox AboutBox(&Form1);
    Form1.setAboutBox(&AboutBox);
    if (beforeShow) beforeShow(Form1);
    Form1.show();
    // Once the window is up, so that an error shows in its box over it.
    if (!designFiles.isEmpty())
        QTimer::singleShot(0, &Form1, [&] { Form1.designDocument().openArguments(designFiles, reporter); });
    return application.exec();
}

}  // namespace cablesel::ui
