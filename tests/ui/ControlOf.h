#pragma once

#include <QObject>
#include <QtGlobal>

namespace cablesel::testing {

// The window's control of that name and kind; the test ends when there is
// none.
template <typename Control>
Control* controlOf(const QObject& window, const char* name) {
    auto* control = window.findChild<Control*>(name);
    if (control == nullptr) qFatal("no control %s", name);
    return control;
}

}  // namespace cablesel::testing
