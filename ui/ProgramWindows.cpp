/*
 * Builds both windows and gives the main one the About box.
 */
#include "ui/ProgramWindows.h"

namespace cablesel::ui {

ProgramWindows::ProgramWindows(ErrorReporter& reporter) : form_(reporter), aboutBox_(&form_) {
    form_.setAboutBox(&aboutBox_);
}

}  // namespace cablesel::ui
