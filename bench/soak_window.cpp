// A long session at the window: many calculations through the real click
// handler, mixing successes with every kind of error, each error box
// answered with OK as a user would. Prints the resident memory after the
// first 1,000 calculations and after the last, and the peak.
// Usage: bench_soak_window [CALCULATIONS]   (working directory: catalogues)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "ui/Startup.h"

namespace {

// A field of /proc/self/status in KiB (VmRSS, VmHWM).
long statusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

struct Design {
    const char* span;
    const char* icingRegion;
    const char* cableType;
    const char* fibres;
    bool fails;
};

// The working directory holds good ZV catalogues, a QR-1 catalogue with a
// bad value and no QR-2 catalogue (see soak.sh).
constexpr Design kDesigns[] = {
    {"50", "2", "ZV-1", "16", false},    // a cable is chosen
    {"300", "7", "ZV-2", "100", false},  // no cable fits
    {"50", "abc", "ZV-1", "16", true},   // not an integer
    {"0", "2", "ZV-1", "16", true},      // arithmetic fault
    {"50", "2", "QR-1", "16", true},     // invalid value in the catalogue
    {"50", "2", "QR-2", "16", true},     // catalogue missing
    {"50", "2", "ZV-1", "145", true},    // too many fibres
};

}  // namespace

int main(int argc, char** argv) {
    const long calculations = argc > 1 ? std::atol(argv[1]) : 100000;
    long boxesAnswered = 0;
    long expectedBoxes = 0;
    long rssAfterFirstThousand = 0;
    int appArgc = 1;
    const int status = cablesel::ui::runProgram(appArgc, argv, [&](QWidget& window) {
        QTimer::singleShot(0, &window, [&] {
            // Answers every error box the moment it is up.
            QTimer answerer;
            answerer.setInterval(0);
            QObject::connect(&answerer, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    box->button(QMessageBox::Ok)->click();
                    ++boxesAnswered;
                }
            });
            answerer.start();
            auto* span = window.findChild<QLineEdit*>("Edit1");
            auto* icing = window.findChild<QComboBox*>("ComboBox2");
            auto* type = window.findChild<QComboBox*>("ComboBox4");
            auto* fibres = window.findChild<QLineEdit*>("Edit3");
            auto* calculate = window.findChild<QPushButton*>("Button1");
            for (long i = 0; i < calculations; ++i) {
                const Design& design = kDesigns[i % std::size(kDesigns)];
                span->setText(design.span);
                icing->setEditText(design.icingRegion);
                type->setEditText(design.cableType);
                fibres->setText(design.fibres);
                calculate->click();
                if (design.fails) ++expectedBoxes;
                if (i % 64 == 0) QApplication::processEvents();
                if (i + 1 == 1000) rssAfterFirstThousand = statusKiB("VmRSS");
            }
            window.close();
        });
    });
    const long rssAtEnd = statusKiB("VmRSS");
    std::printf("calculations: %ld, error boxes answered: %ld of %ld\n", calculations, boxesAnswered, expectedBoxes);
    std::printf("resident memory after 1,000: %ld KiB; after the last: %ld KiB; peak: %ld KiB\n", rssAfterFirstThousand,
                rssAtEnd, statusKiB("VmHWM"));
    if (status != 0 || boxesAnswered != expectedBoxes) return 1;
    return 0;
}
