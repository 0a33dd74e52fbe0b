/*
 * Plots the sag and the tension of a stringing table against temperature, each on a vertical axis
 * in its own colour. The rows fill both curves, their extremes then set the axis ranges, and the
 * installation is marked last because its vertical line takes its ends from the finished sag axis.
 * An empty table returns early with the axes and two empty curves.
 */
#include "charts/StringingChart.h"

#include <algorithm>

#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include "charts/ChartStyle.h"
#include "engine/StateChange.h"

namespace cablesel::charts {
namespace {

const QColor kSagColour(0x1f, 0x5f, 0xa8);
const QColor kTensionColour(0xc0, 0x5a, 0x00);

// A marked point; no legend entry (the installation's line names it).
void addPoint(QChart& chart, const QColor& colour, double x, double y, QAbstractAxis* xAxis, QAbstractAxis* yAxis) {
    auto* point = new QScatterSeries;
    point->setColor(colour);
    // The black edge sets the point off from the curve, which has the same colour as its fill.
    point->setBorderColor(Qt::black);
    point->setMarkerSize(11);
    point->append(x, y);
    // The chart owns the series from here on, and only now can axes be attached and its legend
    // marker be found.
    chart.addSeries(point);
    point->attachAxis(xAxis);
    point->attachAxis(yAxis);
    for (QLegendMarker* marker : chart.legend()->markers(point)) marker->setVisible(false);
}

}  // namespace

std::unique_ptr<QChart> createStringingChart(const StringingTable& table, std::string_view decimalSeparator) {
    auto chart = newChart(QString::fromUtf8("Кабель на %1 кН: стрела провиса и натяжение по температуре")
                              .arg(cut(quantities::rating, table.rating, decimalSeparator)),
                          decimalSeparator);
    QValueAxis* temperature = addValueAxis(*chart, QString::fromUtf8("Температура воздуха, °C"), Qt::AlignBottom);
    QValueAxis* sagAxis = addValueAxis(*chart, titleOf(quantities::sag), Qt::AlignLeft);
    QValueAxis* tensionAxis = addValueAxis(*chart, titleOf(quantities::tension), Qt::AlignRight);
    sagAxis->setLinePenColor(kSagColour);
    sagAxis->setLabelsColor(kSagColour);
    tensionAxis->setLinePenColor(kTensionColour);
    tensionAxis->setLabelsColor(kTensionColour);
    // One set of grid lines is enough, and the sag axis provides it.
    tensionAxis->setGridLineVisible(false);

    QLineSeries* sags = addLine(*chart, titleOf(quantities::sag), QPen(kSagColour, 2.5), temperature, sagAxis);
    QLineSeries* tensions =
        addLine(*chart, titleOf(quantities::tension), QPen(kTensionColour, 2.5), temperature, tensionAxis);
    // The points are joined in row order, and the first and last rows give the temperature range
    // below, so the rows must run from the coldest to the warmest.
    for (const StringingRow& row : table.rows) {
        sags->append(row.temperature, row.sag);
        tensions->append(row.temperature, row.tension);
    }
    // The extremes and the first and last rows used below exist only if there is a row.
    if (table.rows.empty()) return chart;

    // These are iterators to the rows with the extreme values. They are searched for, so the range
    // does not depend on whether a figure rises or falls with temperature; with a single row both
    // point to it.
    const auto [lowestSag, highestSag] = std::minmax_element(
        table.rows.begin(), table.rows.end(), [](const auto& a, const auto& b) { return a.sag < b.sag; });
    const auto [lowestTension, highestTension] = std::minmax_element(
        table.rows.begin(), table.rows.end(), [](const auto& a, const auto& b) { return a.tension < b.tension; });
    setNiceRange(*temperature, table.rows.front().temperature, table.rows.back().temperature);
    setNiceRange(*sagAxis, lowestSag->sag, highestSag->sag);
    setNiceRange(*tensionAxis, lowestTension->tension, highestTension->tension);

    // The installation at the reference temperature: a line where the range
    // holds it, and the row's sag and tension where there is a row, their
    // values in the legend (written beside the points, they would cross the
    // curves).
    const double first = table.rows.front().temperature;
    const double last = table.rows.back().temperature;
    // Only an exact match counts and nothing is interpolated: rows at 15 and 25 give the vertical
    // line, but no values in its name and no points.
    const auto installation = std::find_if(table.rows.begin(), table.rows.end(), [](const StringingRow& row) {
        return row.temperature == kReferenceTemperature;
    });
    // Rows from 25 to 40 do not reach the reference temperature, and a line there would lie
    // outside the plot.
    if (first <= kReferenceTemperature && kReferenceTemperature <= last) {
        QString name = QString::fromUtf8("монтаж при +20 °C");
        // Without a matching row the iterator is the end and must not be read; the name then stays
        // without figures.
        if (installation != table.rows.end())
            name += QString::fromUtf8(": %1 м, %2 кН")
                        .arg(cut(quantities::sag, installation->sag, decimalSeparator),
                             cut(quantities::tension, installation->tension, decimalSeparator));
        QLineSeries* mark = addLine(*chart, name, referencePen(Qt::darkGray), temperature, sagAxis);
        // Runs over the full height of the plot, so the sag axis must have its range by now.
        mark->append(kReferenceTemperature, sagAxis->min());
        mark->append(kReferenceTemperature, sagAxis->max());
    }
    if (installation != table.rows.end()) {
        // Both points stand at the same temperature, but each is placed by the axis of its own
        // curve.
        addPoint(*chart, kSagColour, installation->temperature, installation->sag, temperature, sagAxis);
        addPoint(*chart, kTensionColour, installation->temperature, installation->tension, temperature, tensionAxis);
    }
    return chart;
}

}  // namespace cablesel::charts
