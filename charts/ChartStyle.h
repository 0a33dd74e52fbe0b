#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <QChart>
#include <QColor>
#include <QPen>

#include "engine/Quantities.h"

class QAbstractAxis;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace cablesel::charts {

// A chart with the look every chart of the program shares; the numbers on
// its axes carry the given decimal separator. A legend at the bottom is one
// line, which cuts long entries short; one at the side lists them.
std::unique_ptr<QChart> newChart(const QString& title, std::string_view decimalSeparator,
                                 Qt::Alignment legendSide = Qt::AlignBottom);

// A value axis with its title (which names the unit), added to the chart at
// the given side.
QValueAxis* addValueAxis(QChart& chart, const QString& title, Qt::Alignment side);

// A line series on the two axes; `name` is its legend entry, none when
// empty.
QLineSeries* addLine(QChart& chart, const QString& name, const QPen& pen, QAbstractAxis* x, QAbstractAxis* y);

// Marked points on the two axes, without lines; `name` is their legend
// entry, none when empty.
QScatterSeries* addPoints(QChart& chart, const QString& name, const QColor& colour, double size, QAbstractAxis* x,
                          QAbstractAxis* y);

// A pen for a dashed reference line (100 %, the required clearance).
QPen referencePen(const QColor& colour);

// Sets the axis to [low, high] widened to round numbers, its labels with
// the decimals its ticks need.
void setNiceRange(QValueAxis& axis, double low, double high);

// Sets the axis to exactly [low, high], with ticks at round steps from 0
// (a span of 0 to 50 m shows 0, 10 … 50 however far the range reaches out).
void setRoundTicks(QValueAxis& axis, double low, double high);

// A value of the quantity as its table column shows it, as a QString.
QString cut(const Quantity& quantity, double value, std::string_view decimalSeparator);

// The quantity's header, as an axis title.
QString titleOf(const Quantity& quantity);

}  // namespace cablesel::charts
