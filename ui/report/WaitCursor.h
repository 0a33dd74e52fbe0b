#pragma once

#include <QGuiApplication>

namespace cablesel::ui {

// The busy cursor while a report is made or paged: the route of a long line
// takes seconds.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace cablesel::ui
