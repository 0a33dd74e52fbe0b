// The program's own start-up, ending once the main window's first frame is
// painted.
#include <QWidget>

#include "FirstPaintQuitter.h"
#include "ui/Startup.h"

int main(int argc, char** argv) {
    return cablesel::ui::runProgram(argc, argv, [](QWidget& mainWindow) { new FirstPaintQuitter(&mainWindow); });
}
