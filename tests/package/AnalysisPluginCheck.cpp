// Loads the analysis windows' plugin as an installed program finds it,
// beside the given folder of the programs, and opens each of its windows
// on the offscreen platform. Exit status 0 when all five open without an
// error; the reason on standard error otherwise.
//   analysis_plugin_check BINDIR CATALOGUE_DIR
#include <cstdio>
#include <exception>

#include <QApplication>
#include <QWidget>

#include "engine/Calculation.h"
#include "ui/AnalysisPlugin.h"
#include "ui/AnalysisPluginLoader.h"
#include "ui/ErrorReporter.h"

namespace {

using namespace cablesel;
using namespace cablesel::ui;

class PrintingReporter : public ErrorReporter {
public:
    void reportError(const QString& message) override {
        std::fprintf(stderr, "error: %s\n", qPrintable(message));
        ++errors;
    }
    int errors = 0;
};

// The window's default inputs against the installed catalogues.
class CheckHost : public AnalysisHost {
public:
    explicit CheckHost(const char* catalogues) : catalogues_(catalogues) {}
    InputTexts inputTexts() const override { return {}; }
    CalculationOptions calculationOptions() const override { return {".", catalogues_}; }
    ErrorReporter& errorReporter() override { return reporter; }
    void setSagText(const QString&) override {}
    QWidget* windowParent() override { return &parent; }
    AnalysisOptions analysisOptions() const override { return options; }
    void setAnalysisOptions(const AnalysisOptions& o) override { options = o; }

    PrintingReporter reporter;
    QWidget parent;
    AnalysisOptions options;

private:
    std::filesystem::path catalogues_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: analysis_plugin_check BINDIR CATALOGUE_DIR\n");
        return 2;
    }
    CheckHost host(argv[2]);
    try {
        AnalysisPluginLoader loader(analysisPluginFolders(QString::fromLocal8Bit(argv[1])));
        const std::unique_ptr<AnalysisWindows> windows = loader.plugin().createWindows(host);
        for (const AnalysisKind kind : {AnalysisKind::ratings, AnalysisKind::stringing, AnalysisKind::sagWindow,
                                        AnalysisKind::spanProfile, AnalysisKind::route, AnalysisKind::methods})
            windows->open(kind);
        int shown = 0;
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window != &host.parent) {
                std::printf("opened: %s\n", qPrintable(window->windowTitle()));
                ++shown;
            }
        if (shown != 6 || host.reporter.errors != 0) {
            std::fprintf(stderr, "%d of 6 windows opened, %d errors\n", shown, host.reporter.errors);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
