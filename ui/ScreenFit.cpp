#include "ui/ScreenFit.h"

#include <algorithm>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace cablesel::ui {
namespace {

QScreen* screenOf(const QWidget& window) {
    if (const QWidget* parent = window.parentWidget()) return parent->window()->screen();
    if (QScreen* own = window.screen()) return own;
    return QGuiApplication::primaryScreen();
}

}  // namespace

void fitToScreen(QWidget& window, QSize preferred, bool place) {
    const QScreen* screen = screenOf(window);
    if (screen == nullptr) {
        window.resize(preferred);
        return;
    }
    const QRect available = screen->availableGeometry();
    const QRect room = available - kFrameAllowance;
    window.setMinimumSize(window.minimumSize().boundedTo(room.size()));
    const QSize size = preferred.boundedTo(room.size());
    window.resize(size);
    if (!place) return;

    const QWidget* parent = window.parentWidget();
    const QPoint centre = parent != nullptr ? parent->window()->frameGeometry().center() : available.center();
    QRect placed(QPoint(), size);
    placed.moveCenter(centre);
    // The frame inside the available area: the right and bottom edges first,
    // so that a window larger than the room keeps its title bar on screen.
    placed.moveRight(std::min(placed.right(), room.right()));
    placed.moveBottom(std::min(placed.bottom(), room.bottom()));
    placed.moveLeft(std::max(placed.left(), room.left()));
    placed.moveTop(std::max(placed.top(), room.top()));
    // move() places the frame's corner, whose size is not known yet.
    window.move(placed.topLeft() - QPoint(kFrameAllowance.left(), kFrameAllowance.top()));
}

}  // namespace cablesel::ui
