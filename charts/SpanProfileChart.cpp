/*
 * Draws one span from the side: distance from the left pole across, height above the pole bases
 * upwards. The axis ranges are worked out from the profile before any series is added. Poles,
 * ground, required clearance, cables and the dimension line follow in that order, each drawn over
 * the ones before. Ground and cables arrive as lists of points from groundCurve and cableCurve,
 * and the required clearance reuses the ground's points at a greater height.
 */
#include "charts/SpanProfileChart.h"

#include <algorithm>
#include <vector>

#include <QLineSeries>
#include <QValueAxis>

#include "charts/ChartStyle.h"

namespace cablesel::charts {
namespace {

// Passed to groundCurve and cableCurve alike, so that the ground and the cables are drawn equally
// fine.
constexpr int kCurvePoints = 60;

// In the order of the profile's load cases.
const QColor kCaseColours[] = {
    QColor(0xc0, 0x39, 0x2b), QColor(0x2e, 0x8b, 0x57), QColor(0xd3, 0x54, 0x00),
    QColor(0x1f, 0x5f, 0xa8), QColor(0x8e, 0x44, 0xad), QColor(0x16, 0xa0, 0x85),
};
const QColor kGroundColour(0x8b, 0x5a, 0x2b);
const QColor kPoleColour(0x55, 0x55, 0x55);

// Adds the points behind those the line already holds, all shifted by raisedBy: a ground point at
// 1.5 with a clearance of 7 lands at 8.5.
void append(QLineSeries& line, const std::vector<ProfilePoint>& points, double raisedBy = 0) {
    for (const ProfilePoint& p : points) line.append(p.distance, p.height + raisedBy);
}

}  // namespace

std::unique_ptr<QChart> createSpanProfileChart(const SpanProfile& profile, std::string_view decimalSeparator) {
    // Formatted once, so that the title and the legend of the dimension line show the same digits.
    const QString lowest = cut(quantities::clearance, profile.lowestClearance, decimalSeparator);
    auto chart = newChart(QString::fromUtf8("Кабель на %1 кН, пролёт %2 м: наименьший габарит до земли %3 м")
                              .arg(cut(quantities::rating, profile.rating, decimalSeparator),
                                   cut(quantities::spanLength, profile.span, decimalSeparator), lowest),
                          decimalSeparator, Qt::AlignRight);
    QValueAxis* along = addValueAxis(*chart, QString::fromUtf8("Расстояние от опоры, м"), Qt::AlignBottom);
    QValueAxis* height = addValueAxis(*chart, QString::fromUtf8("Высота над основанием опор, м"), Qt::AlignLeft);
    const double span = profile.span;
    // The required clearance peaks where the ground does, and a missing one counts as 0.
    // Suspension at 12, a rise of 2 and a clearance of 7 give max(12, 9, 0) = 12, and the axis is
    // asked to reach 12.96.
    const double top = std::max({profile.suspensionHeight, profile.groundRise + profile.clearance.value_or(0), 0.0});
    // A negative rise is a dip below the pole bases and lowers the axis with it; otherwise the
    // bases at 0 are the bottom.
    const double bottom = std::min(profile.groundRise, 0.0);
    // The margin keeps the poles, which stand at 0 and at span, off the frame: a span of 200 gives
    // -8 to 208.
    setRoundTicks(*along, -0.04 * span, 1.04 * span);
    setNiceRange(*height, bottom, top * 1.08);

    QPen polePen(kPoleColour, 5);
    // The default square cap would lengthen the wide line at both ends and show the pole higher
    // than its suspension height.
    polePen.setCapStyle(Qt::FlatCap);
    QLineSeries* pole = addLine(*chart,
                                QString::fromUtf8("опоры, %1 м")
                                    .arg(cut(quantities::suspensionHeight, profile.suspensionHeight, decimalSeparator)),
                                polePen, along, height);
    pole->append(0, 0);
    pole->append(0, profile.suspensionHeight);
    // A series joins its points in order, so the second pole needs one of its own or a line would
    // cross the span. It has no name, as the first pole's entry covers both.
    QLineSeries* otherPole = addLine(*chart, QString(), polePen, along, height);
    otherPole->append(span, 0);
    otherPole->append(span, profile.suspensionHeight);

    const std::vector<ProfilePoint> groundPoints = groundCurve(span, profile.groundRise, kCurvePoints);
    QLineSeries* ground = addLine(*chart,
                                  QString::fromUtf8("земля, подъём к середине %1 м")
                                      .arg(cut(quantities::groundRise, profile.groundRise, decimalSeparator)),
                                  QPen(kGroundColour, 2.5), along, height);
    append(*ground, groundPoints);

    if (profile.clearance) {
        QLineSeries* required =
            addLine(*chart,
                    QString::fromUtf8("требуемый габарит %1 м")
                        .arg(cut(quantities::requiredClearance, *profile.clearance, decimalSeparator)),
                    referencePen(kGroundColour), along, height);
        append(*required, groundPoints, *profile.clearance);
    }

    for (std::size_t i = 0; i < profile.cases.size(); ++i) {
        // The index also picks the colour, so kCaseColours must have an entry for each case, in
        // the same order; a load case added to the profile needs a colour there too.
        const ProfileCase& c = profile.cases[i];
        // The case with the deepest cable stands out by a wider pen, 3.5 against 2.
        const bool deepest = c.loadCase == profile.deepestCase;
        const std::string_view caption = loadCaseCaption(c.loadCase);
        QLineSeries* cable =
            addLine(*chart,
                    QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())) +
                        QString::fromUtf8(": %1 м").arg(cut(quantities::verticalSag, c.verticalSag, decimalSeparator)),
                    QPen(kCaseColours[i], deepest ? 3.5 : 2), along, height);
        append(*cable,
               cableCurve(span, profile.suspensionHeight, profile.suspensionHeight, c.verticalSag, kCurvePoints));
    }

    // The lowest clearance as a dimension line at mid-span.
    QPen dimension(Qt::black, 1.5);
    dimension.setStyle(Qt::DotLine);
    QLineSeries* gap =
        addLine(*chart, QString::fromUtf8("наименьший габарит %1 м").arg(lowest), dimension, along, height);
    // With both supports at one height the cable is lowest at mid-span, where the ground's rise is
    // measured too. Suspension at 12, a sag of 4 and a rise of 1 give a line from 1 to 8, a gap of
    // 7.
    gap->append(span / 2, profile.groundRise);
    gap->append(span / 2, profile.suspensionHeight - profile.largestVerticalSag);
    return chart;
}

}  // namespace cablesel::charts
