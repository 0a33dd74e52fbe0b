// The floor of the start-up benchmark: the smallest Qt Widgets window, ending
// once its first frame is painted.
#include <QApplication>
#include <QWidget>

#include "FirstPaintQuitter.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(514, 307);
    new FirstPaintQuitter(&window);
    window.show();
    return application.exec();
}
