#pragma once

#include <functional>

class QWidget;

namespace cablesel::ui {

// The program: the application, the main window, then the hidden About
// window, and the message loop until the main window closes. A design file
// named after Qt's own options is opened once the window shows. beforeShow sees
// the main window just before it is shown (the start-up benchmark watches
// its first frame there).
int runProgram(int& argc, char** argv, const std::function<void(QWidget& mainWindow)>& beforeShow = {});

}  // namespace cablesel::ui
