#pragma once

#include <QMargins>
#include <QSize>

class QWidget;

namespace cablesel::ui {

// What a desktop's window frame takes around a window: its title bar above,
// its borders on the other sides. The frame is unknown until the window is
// mapped, so sizes are chosen with this much room kept for it.
inline constexpr QMargins kFrameAllowance{8, 32, 8, 8};

// Opens the window at `preferred` size, or smaller when the available area
// of its screen (the screen less its panels) is smaller, and never asks for
// more than that area as its minimum. A window with a parent window opens
// centred on it, one without centred on its screen, and in either case with
// its frame inside the available area. Dialogs centre themselves: pass
// `place` false for them.
void fitToScreen(QWidget& window, QSize preferred, bool place = true);

}  // namespace cablesel::ui
