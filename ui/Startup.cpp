#include "ui/Startup.h"

#include <QEvent>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include "ui/Appearance.h"
#include "ui/DesignDocument.h"
#include "ui/ErrorReporter.h"
#include "ui/GuardedApplication.h"
#include "ui/QtTranslations.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace cablesel::ui {
namespace {

// Runs the action once the window is first on the screen. The window is
// mapped some time after show(); a message box shown before that would
// stand alone on the desktop.
class WhenFirstExposed : public QObject {
public:
    WhenFirstExposed(QWindow& window, std::function<void()> action) : QObject(&window), action_(std::move(action)) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // After the expose event is through, not inside it.
            QTimer::singleShot(0, watched, std::move(action_));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> action_;
};

}  // namespace

int runProgram(int& argc, char** argv, const std::function<void(QWidget& mainWindow)>& beforeShow) {
    GuardedApplication application(argc, argv);
    // What is left once Qt has taken its own options: design files.
    QStringList designFiles;
    for (int i = 1; i < argc; ++i) designFiles << QFile::decodeName(argv[i]);
    setUpAppearance();
    installQtTranslations(application);
    MessageBoxErrorReporter reporter;
    application.setErrorReporter(&reporter);
    TForm1 Form1(reporter);
    // Lives as long as the main window, which shows it from its menu.
    TAboutBox AboutBox(&Form1);
    Form1.setAboutBox(&AboutBox);
    if (beforeShow) beforeShow(Form1);
    // Once the window is up, so that an error shows in its box over it.
    if (!designFiles.isEmpty())
        new WhenFirstExposed(*Form1.windowHandle(),
                             [&] { Form1.designDocument().openArguments(designFiles, reporter); });
    Form1.show();
    return application.exec();
}

}  // namespace cablesel::ui
