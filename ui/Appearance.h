#pragma once

#include <QFont>

namespace cablesel::ui {

// The face the window's layout was drawn with. Linux has no such font, so
// setUpAppearance substitutes a face of similar width that carries Cyrillic.
inline constexpr const char* kLayoutFontFamily = "MS Sans Serif";

// Installs the application icon, the font substitution and the widget style
// the window's absolute layout is measured in. Call once, after the
// QApplication exists.
void setUpAppearance();

// The window's font: 11 pixels (8 points at 96 dpi), bold.
QFont formFont();

// The verdict label's font: 13 pixels (10 points at 96 dpi), bold.
QFont verdictFont();

}  // namespace cablesel::ui
