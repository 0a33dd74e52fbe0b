#pragma once

#include "ui/ErrorReporter.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace cablesel::ui {

// The program's two windows in start-up order: the main window first, then
// the hidden About window, which lives as long as the main window.
class ProgramWindows {
public:
    explicit ProgramWindows(ErrorReporter& reporter);
    TForm1& mainWindow() { return form_; }

private:
    TForm1 form_;
    TAboutBox aboutBox_;
};

}  // namespace cablesel::ui
