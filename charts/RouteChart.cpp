#include "charts/RouteChart.h"

#include <algorithm>
#include <vector>

#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include "analysis/SpanProfile.h"
#include "charts/ChartStyle.h"

namespace cablesel::charts {
namespace {

// Steps of a span's curve; a long line gets fewer (down to two, its lowest
// points kept), so that a chart of thousands of spans still draws at once.
constexpr int kSpanIntervals = 40;
constexpr int kIntervalsInView = 8000;
// Each run of failing spans is a series of its own, and a chart of some
// thousands of series takes seconds to draw: beyond this many runs only
// the lowest points mark them (at that scale a span is a pixel wide).
constexpr std::size_t kMostFailingRunsDrawn = 200;

const QColor kCableColour(0x1f, 0x5f, 0xa8);
const QColor kFailColour(0xc0, 0x39, 0x2b);
const QColor kGroundColour(0x8b, 0x5a, 0x2b);
const QColor kPoleColour(0x55, 0x55, 0x55);
// The poles' line runs along the ground between them, under the ground's
// line of the same width.
constexpr double kGroundWidth = 2.5;

// A line with gaps where there is nothing to draw, gathered first and
// drawn as a series per piece; the legend names the first.
class PiecewiseLine {
public:
    // The points continue the current piece, or start one.
    void append(const std::vector<ProfilePoint>& points, double from, double raisedBy = 0) {
        if (!open_) pieces_.emplace_back();
        open_ = true;
        for (const ProfilePoint& p : points) pieces_.back().append(QPointF(from + p.distance, p.height + raisedBy));
    }
    void breakHere() { open_ = false; }

    std::size_t pieces() const { return pieces_.size(); }
    void draw(QChart& chart, const QString& name, const QPen& pen, QAbstractAxis* x, QAbstractAxis* y) const {
        for (std::size_t i = 0; i < pieces_.size(); ++i)
            addLine(chart, i == 0 ? name : QString(), pen, x, y)->replace(pieces_[i]);
    }

private:
    std::vector<QList<QPointF>> pieces_;
    bool open_ = false;
};

QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

QString titleOf(const Route& route, std::optional<std::size_t> section, std::string_view separator) {
    const std::vector<Pole>& poles = route.poles.poles;
    if (!section) {
        QString title = QString::fromUtf8("Профиль трассы: пролётов %1").arg(poles.size() - 1);
        if (!route.failingSpans.empty())
            title += QString::fromUtf8(", не проходят по габариту %1").arg(route.failingSpans.size());
        return title;
    }
    const RouteSection& s = route.sections[*section];
    QString title = QString::fromUtf8("Участок %1: опоры %2 — %3, приведённый пролёт %4 м")
                        .arg(*section + 1)
                        .arg(text(poles[s.firstPole].name), text(poles[s.lastPole].name),
                             cut(quantities::rulingSpan, s.rulingSpan, separator));
    if (s.hasCable())
        title +=
            QString::fromUtf8(", кабель на %1 кН").arg(cut(quantities::rating, s.choice.result->rating, separator));
    return title;
}

}  // namespace

std::unique_ptr<QChart> createRouteChart(const Route& route, std::optional<std::size_t> section,
                                         std::string_view decimalSeparator) {
    const std::vector<Pole>& poles = route.poles.poles;
    std::vector<double> along(poles.size(), 0.0);
    for (std::size_t i = 1; i < poles.size(); ++i) along[i] = along[i - 1] + poles[i - 1].span.value_or(0);
    const std::size_t first = section ? route.sections[*section].firstPole : 0;
    const std::size_t last = section ? route.sections[*section].lastPole : poles.size() - 1;
    const int intervals =
        std::clamp(kIntervalsInView / static_cast<int>(std::max<std::size_t>(last - first, 1)), 2, kSpanIntervals);

    auto chart = newChart(titleOf(route, section, decimalSeparator), decimalSeparator, Qt::AlignRight);
    QValueAxis* distance = addValueAxis(*chart, QString::fromUtf8("Расстояние по трассе, м"), Qt::AlignBottom);
    QValueAxis* height = addValueAxis(*chart, QString::fromUtf8("Высота над основанием опор, м"), Qt::AlignLeft);

    QPen polePen(kPoleColour, kGroundWidth);
    polePen.setCapStyle(Qt::FlatCap);
    // Gathered first and handed over whole: a series that is shown redraws
    // at every point added to it.
    QList<QPointF> poleLine;
    QList<QPointF> ground;
    QList<QPointF> anchors;
    double bottom = 0;
    double top = 0;
    for (std::size_t i = first; i <= last; ++i) {
        poleLine << QPointF(along[i], 0) << QPointF(along[i], poles[i].height) << QPointF(along[i], 0);
        if (poles[i].anchor) anchors << QPointF(along[i], poles[i].height);
        top = std::max(top, poles[i].height);
        if (i == last) break;
        const std::vector<ProfilePoint> under = groundCurve(*poles[i].span, poles[i].groundRise, intervals);
        for (std::size_t k = i == first ? 0 : 1; k < under.size(); ++k) {
            const QPointF point(along[i] + under[k].distance, under[k].height);
            ground << point;
            if (k > 0 && k + 1 < under.size()) poleLine << point;
        }
        bottom = std::min(bottom, poles[i].groundRise);
    }
    addLine(*chart, QString::fromUtf8("опоры"), polePen, distance, height)->replace(poleLine);
    addLine(*chart, QString::fromUtf8("земля, превышение в середине пролёта"), QPen(kGroundColour, kGroundWidth),
            distance, height)
        ->replace(ground);

    PiecewiseLine required;
    PiecewiseLine cable;
    PiecewiseLine failing;
    QList<QPointF> lowest;
    for (const RouteSection& s : route.sections) {
        if (s.lastPole <= first || s.firstPole >= last) continue;
        if (s.spans.empty()) {
            required.breakHere();
            cable.breakHere();
            failing.breakHere();
        }
        for (const RouteSpan& span : s.spans) {
            const Pole& from = poles[span.fromPole];
            const Pole& to = poles[span.fromPole + 1];
            const double start = along[span.fromPole];
            const std::vector<ProfilePoint> curve =
                cableCurve(span.length, from.height, to.height, span.largestVerticalSag, intervals);
            cable.append(curve, start);
            const auto low = std::min_element(curve.begin(), curve.end(),
                                              [](const auto& a, const auto& b) { return a.height < b.height; });
            // A cable so deep that it runs under the ground stays in sight.
            bottom = std::min(bottom, low->height);
            if (span.requiredClearance) {
                const double level = from.groundRise + *span.requiredClearance;
                required.append({{0, level}, {span.length, level}}, start);
                top = std::max(top, level);
            } else {
                required.breakHere();
            }
            if (span.passes == false) {
                failing.append(curve, start);
                lowest.append(QPointF(start + low->distance, low->height));
            } else {
                failing.breakHere();
            }
        }
    }
    required.draw(*chart, QString::fromUtf8("требуемый габарит над землёй"), referencePen(kGroundColour), distance,
                  height);
    cable.draw(*chart, QString::fromUtf8("кабель при наибольшей вертикальной стреле"), QPen(kCableColour, 2), distance,
               height);
    if (failing.pieces() <= kMostFailingRunsDrawn) {
        failing.draw(*chart, QString::fromUtf8("не проходит по габариту"), QPen(kFailColour, 3.5), distance, height);
        addPoints(*chart, QString(), kFailColour, 9, distance, height)->replace(lowest);
    } else {
        addPoints(*chart, QString::fromUtf8("не проходит по габариту"), kFailColour, 9, distance, height)
            ->replace(lowest);
    }
    QScatterSeries* anchorMarks =
        addPoints(*chart, QString::fromUtf8("анкерные опоры"), kPoleColour, 10, distance, height);
    anchorMarks->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    anchorMarks->replace(anchors);

    const double length = along[last] - along[first];
    setRoundTicks(*distance, along[first] - 0.02 * length, along[last] + 0.02 * length);
    setNiceRange(*height, bottom, top * 1.08);
    return chart;
}

}  // namespace cablesel::charts
