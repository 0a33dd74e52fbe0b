/*
 * Builds Qt charts with one shared look and sets the ranges, ticks and label formats of their
 * axes. A caller makes the chart first, adds axes to it, then passes those axes to the functions
 * that add lines or points. The chart owns the axes and series added to it, so the raw pointers
 * returned here must not be deleted by the caller or used after the chart is gone.
 */
#include "charts/ChartStyle.h"

#include <algorithm>
#include <cmath>

#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QScatterSeries>
#include <QValueAxis>

namespace cablesel::charts {
namespace {

// Qt Charts writes axis numbers through a locale; the one whose separator
// is the user's.
QLocale localeWithSeparator(std::string_view separator) {
    const QString wanted = QString::fromUtf8(separator.data(), static_cast<qsizetype>(separator.size()));
    QLocale locale = QLocale::system();
    // The system locale is kept when its separator already matches. Otherwise Russian supplies the
    // comma and the C locale the point; a separator that none of them has ends up as the C
    // locale's point.
    if (locale.decimalPoint() != wanted) locale = QLocale(QLocale::Russian, QLocale::Russia);
    if (locale.decimalPoint() != wanted) locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

}  // namespace

std::unique_ptr<QChart> newChart(const QString& title, std::string_view decimalSeparator, Qt::Alignment legendSide) {
    auto chart = std::make_unique<QChart>();
    chart->setTitle(title);
    QFont titleFont = chart->titleFont();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
    chart->setTitleFont(titleFont);
    // The chart's locale takes effect only while number localisation is on.
    chart->setLocalizeNumbers(true);
    chart->setLocale(localeWithSeparator(decimalSeparator));
    chart->legend()->setAlignment(legendSide);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundRoundness(0);
    return chart;
}

QValueAxis* addValueAxis(QChart& chart, const QString& title, Qt::Alignment side) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    chart.addAxis(axis, side);
    return axis;
}

QLineSeries* addLine(QChart& chart, const QString& name, const QPen& pen, QAbstractAxis* x, QAbstractAxis* y) {
    auto* line = new QLineSeries;
    line->setName(name);
    line->setPen(pen);
    chart.addSeries(line);
    // The series must already be in the chart before an axis can be attached, and its legend
    // markers exist only from then on.
    line->attachAxis(x);
    line->attachAxis(y);
    for (QLegendMarker* marker : chart.legend()->markers(line)) {
        // The entry shows the line itself, so that a dashed or dotted
        // reference line is told apart from a curve of the same colour (bars
        // and areas keep their filled squares).
        marker->setShape(QLegend::MarkerShapeFromSeries);
        if (name.isEmpty()) marker->setVisible(false);
    }
    return line;
}

QScatterSeries* addPoints(QChart& chart, const QString& name, const QColor& colour, double size, QAbstractAxis* x,
                          QAbstractAxis* y) {
    auto* points = new QScatterSeries;
    points->setName(name);
    points->setColor(colour);
    points->setBorderColor(colour.darker(150));
    points->setMarkerSize(size);
    chart.addSeries(points);
    points->attachAxis(x);
    points->attachAxis(y);
    if (name.isEmpty())
        for (QLegendMarker* marker : chart.legend()->markers(points)) marker->setVisible(false);
    return points;
}

QPen referencePen(const QColor& colour) {
    QPen pen(colour, 2);
    pen.setStyle(Qt::DashLine);
    return pen;
}

void setNiceRange(QValueAxis& axis, double low, double high) {
    if (!(high > low)) {
        // A flat curve still gets a visible range around it.
        const double margin = low == 0 ? 1 : std::abs(low) * 0.1;
        // Equal bounds of 50 become 45 to 55. Bounds of 0 become -1 to 1, because a tenth of zero
        // would add no width.
        low -= margin;
        high += margin;
    }
    axis.setRange(low, high);
    axis.applyNiceNumbers();
    // As many decimals as the ticks need, and no more.
    const double interval = (axis.max() - axis.min()) / std::max(axis.tickCount() - 1, 1);
    // An interval of 0.05 gives 1.30, rounded up to 2 decimals. The 1e-9 keeps an exact power of
    // ten such as 0.01 from being pushed to 3 decimals by rounding error in the logarithm. Four
    // decimals is the limit.
    const int decimals = interval >= 1 ? 0 : std::min(4, static_cast<int>(std::ceil(-std::log10(interval) - 1e-9)));
    axis.setLabelFormat(QString("%.%1f").arg(decimals));
}

void setRoundTicks(QValueAxis& axis, double low, double high) {
    if (!(high > low)) {
        setNiceRange(axis, low, high);
        return;
    }
    // 1, 2 or 5 times a power of ten, five to ten steps across.
    const double rough = (high - low) / 6;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    // Stays in force when 1, 2 and 5 are all too small: for 0 to 50, rough is 8.33 and power is 1,
    // so the step is 10. For 0 to 60, rough is 10, power is 10 and the first factor already fits.
    double step = 10 * power;
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough) {
            step = factor * power;
            break;
        }
    axis.setRange(low, high);
    // The anchor and interval set below are used only with dynamic ticks; fixed ticks would divide
    // the range evenly from its ends.
    axis.setTickType(QValueAxis::TicksDynamic);
    axis.setTickAnchor(0);
    axis.setTickInterval(step);
    const int decimals = step >= 1 ? 0 : std::min(4, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
    axis.setLabelFormat(QString("%.%1f").arg(decimals));
}

QString cut(const Quantity& quantity, double value, std::string_view decimalSeparator) {
    return QString::fromStdString(quantityText(quantity, value, decimalSeparator));
}

QString titleOf(const Quantity& quantity) { return QString::fromStdString(quantityHeader(quantity)); }

}  // namespace cablesel::charts
