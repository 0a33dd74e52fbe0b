/*
 * Takes the decimal point from the system locale and lets the engine's check decide whether it is
 * usable.
 */
#include "ui/RegionalSettings.h"

#include <QLocale>

#include "engine/NumberText.h"

namespace cablesel::ui {

std::string userDecimalSeparator() {
    const std::string regional = QLocale::system().decimalPoint().toStdString();
    return isUsableDecimalSeparator(regional) ? regional : ".";
}

}  // namespace cablesel::ui
