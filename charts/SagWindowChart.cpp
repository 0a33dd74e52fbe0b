/*
 * Draws one rating's utilisation and clearance over a shared sag axis, each against a vertical
 * axis of its own. The axis ranges are set before any series is added, since the shaded windows
 * and the two limit lines take their ends from the axes. Series are then added from back to front:
 * windows, limit lines, curves. A pointer to a member of SagCurvePoint selects the figure, so the
 * same helpers find the range and draw the curve for both, passing over points without a value.
 */
#include "charts/SagWindowChart.h"

#include <algorithm>
#include <optional>

#include <QAreaSeries>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

#include "charts/ChartStyle.h"

namespace cablesel::charts {
namespace {

const QColor kUtilisationColour(0xc0, 0x39, 0x2b);
const QColor kClearanceColour(0x1f, 0x5f, 0xa8);
const QColor kWindowColour(0x2e, 0x8b, 0x57);

// Beyond this the utilisation at small sags would flatten the rest.
constexpr double kHighestShownUtilisation = 250;

using Figure = std::optional<double> SagCurvePoint::*;

// The curve of one figure as lines between its gaps (sags where the
// evaluation failed); only the first piece has a legend entry.
void addCurve(QChart& chart, const std::vector<SagCurvePoint>& curve, Figure figure, const QString& name,
              const QColor& colour, QAbstractAxis* x, QAbstractAxis* y) {
    // Null means that the next value opens a new line. The values 80, none, 90, 95 give two
    // series, of one point and of two, and only the first is named.
    QLineSeries* piece = nullptr;
    bool named = false;
    for (const SagCurvePoint& point : curve) {
        if (!(point.*figure)) {
            piece = nullptr;
            continue;
        }
        if (piece == nullptr) {
            piece = addLine(chart, named ? QString() : name, QPen(colour, 2.5), x, y);
            named = true;
        }
        piece->append(point.sagPercent, *(point.*figure));
    }
}

// The smallest and largest value of a figure, widened to hold include. Where no point has the
// figure, both ends are include itself; 40 and 85 with an include of 100 give 40 to 100.
std::pair<double, double> rangeOf(const std::vector<SagCurvePoint>& curve, Figure figure, double include) {
    double low = include;
    double high = include;
    for (const SagCurvePoint& point : curve) {
        if (!(point.*figure)) continue;
        low = std::min(low, *(point.*figure));
        high = std::max(high, *(point.*figure));
    }
    return {low, high};
}

}  // namespace

std::unique_ptr<QChart> createSagWindowChart(const SagWindow& window, const SagWindowRow& row,
                                             const std::vector<SagCurvePoint>& curve,
                                             std::string_view decimalSeparator) {
    auto chart = newChart(QString::fromUtf8("Кабель на %1 кН: загрузка и габарит по стреле провиса")
                              .arg(cut(quantities::rating, row.rating, decimalSeparator)),
                          decimalSeparator, Qt::AlignRight);
    QValueAxis* sag =
        addValueAxis(*chart, QString::fromUtf8("Стрела провиса при +20 °C, % длины пролёта"), Qt::AlignBottom);
    QValueAxis* utilisation = addValueAxis(*chart, titleOf(quantities::utilisation), Qt::AlignLeft);
    QValueAxis* clearance = addValueAxis(*chart, QString::fromUtf8("Габарит до земли, м"), Qt::AlignRight);
    utilisation->setLabelsColor(kUtilisationColour);
    clearance->setLabelsColor(kClearanceColour);
    // Two sets of grid lines with different steps would be hard to tell apart, so the clearance
    // goes without.
    clearance->setGridLineVisible(false);
    // The ends of the curve are read below, which needs at least one point; without any, the
    // caller gets the title and the axes only.
    if (curve.empty()) return chart;

    // Relies on the points being ordered by rising sag, so that the first and the last are the
    // ends of the axis.
    setRoundTicks(*sag, curve.front().sagPercent, curve.back().sagPercent);
    // Including 100 leaves room for the limit line even when the cable is loaded far below it.
    const auto [lowUse, highUse] = rangeOf(curve, &SagCurvePoint::utilisationPercent, 100);
    // The axis starts at 0 unless a value is negative. A highest value of 400 is cut to 250, and
    // the curve then leaves the plot at the top.
    setNiceRange(*utilisation, std::min(lowUse, 0.0), std::min(highUse, kHighestShownUtilisation));
    // The required clearance is included for the same reason: its line must be in view even if the
    // curve never comes near it.
    const auto [lowClearance, highClearance] = rangeOf(curve, &SagCurvePoint::clearance, window.clearance);
    setNiceRange(*clearance, lowClearance, highClearance);

    // The windows first, so that the curves are drawn over them.
    bool named = false;
    for (const SagInterval& w : row.windows) {
        // An area series does not own its bounding lines: they are its
        // children, so that they go with it.
        auto* area = new QAreaSeries;
        auto* upper = new QLineSeries(area);
        auto* lower = new QLineSeries(area);
        // The band fills the height of the plot, so it needs the utilisation axis in its final
        // range.
        upper->append(w.from, utilisation->max());
        upper->append(w.to, utilisation->max());
        lower->append(w.from, utilisation->min());
        lower->append(w.to, utilisation->min());
        area->setUpperSeries(upper);
        area->setLowerSeries(lower);
        area->setName(named ? QString() : QString::fromUtf8("окно стрелы провиса"));
        QColor fill = kWindowColour;
        // 60 of 255 is mostly transparent, so that the grid stays visible through the band.
        fill.setAlpha(60);
        area->setBrush(fill);
        area->setPen(QPen(kWindowColour, 1));
        // The chart takes over the series here; axes can be attached and legend markers found only
        // after this.
        chart->addSeries(area);
        area->attachAxis(sag);
        area->attachAxis(utilisation);
        // All windows look alike, so the first one's legend entry stands for the rest.
        if (named)
            for (QLegendMarker* marker : chart->legend()->markers(area)) marker->setVisible(false);
        named = true;
    }

    QLineSeries* limit = addLine(*chart, QString::fromUtf8("100 % — допустимая нагрузка"),
                                 referencePen(kUtilisationColour.darker(140)), sag, utilisation);
    limit->append(sag->min(), 100);
    limit->append(sag->max(), 100);
    // This limit is in metres and hangs on the clearance axis, unlike the 100 % line; each has a
    // darker shade of its own curve's colour.
    QLineSeries* required = addLine(*chart,
                                    QString::fromUtf8("требуемый габарит %1 м")
                                        .arg(cut(quantities::requiredClearance, window.clearance, decimalSeparator)),
                                    referencePen(kClearanceColour.darker(140)), sag, clearance);
    required->append(sag->min(), window.clearance);
    required->append(sag->max(), window.clearance);

    addCurve(*chart, curve, &SagCurvePoint::utilisationPercent, QString::fromUtf8("загрузка, %"), kUtilisationColour,
             sag, utilisation);
    addCurve(*chart, curve, &SagCurvePoint::clearance, QString::fromUtf8("габарит до земли, м"), kClearanceColour, sag,
             clearance);
    return chart;
}

}  // namespace cablesel::charts
