#pragma once

#include <initializer_list>
#include <string_view>

#include <QString>
#include <QStringList>

#include "engine/Quantities.h"

namespace cablesel::report {

// A quantity's column head, "Натяжение у опор, кН", broken over lines as
// the windows break it.
QString headHtml(const Quantity& quantity);
// A head made from the quantity table (waveReturnTimeHeader), broken alike.
QString headHtml(std::string_view header);
QStringList headsHtml(std::initializer_list<const Quantity*> quantities);
// The head of the quantity of one thing, `of` already HTML, on a line of
// its own: "Стрела провиса<br>А4 — 5, м".
QString headHtml(const Quantity& quantity, const QString& of);

// Its letter as the formulas write it: "T<sub>оп</sub>".
QString symbolHtml(const Quantity& quantity);

}  // namespace cablesel::report
