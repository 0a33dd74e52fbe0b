/*
 * Turns gathered report data into numbered HTML sections, stored as separately compressed parts,
 * and writes the style sheet for that HTML. makeReportDocument stores the heading as part 0, then
 * reportSections makes the sections in reading order and passes each to a callback that adds the
 * heading, compresses the result and appends it. Only one section's plain HTML needs to be held at
 * a time. Charts go into the document's image list while the sections that name them are made.
 */
#include "report/ReportDocument.h"

#include <functional>
#include <vector>

#include <QColor>

#include "report/AnalysisSections.h"
#include "report/AssumptionsSection.h"
#include "report/CalculationSections.h"
#include "report/ReportStyle.h"
#include "report/RouteSection.h"

namespace cablesel::report {
namespace {

// Fast rather than small: the text of the tables shrinks several times over.
constexpr int kPartCompression = 1;

// qCompress puts the uncompressed length before the zlib data, and qUncompress in bodyPart relies
// on it.
QByteArray stored(const QString& html) { return qCompress(html.toUtf8(), kPartCompression); }

// The sections in their order, each handed on as it is made; the optional
// parts only when asked for.
void reportSections(const ReportData& data, const ReportNumbers& numbers, QList<ReportImage>& images,
                    const std::function<void(const ReportSection&)>& add) {
    add(inputsSection(data));
    // The route note replaces the single-span sections altogether, hence the early return.
    if (isRouteNote(data)) {
        add(routeSummarySection(data, numbers, images));
        for (std::size_t k = 0; k < data.routeWorking.size(); ++k) add(routeWorkingSection(data, k, numbers));
        add(routeSpansSection(data, numbers));
        // These parts continue the spans section, so they must be added straight after it.
        for (std::size_t k = 0; k < routeStringingCount(data); ++k) add(routeStringingPart(data, k, numbers));
        add(notesSection());
        return;
    }
    add(climateSection(data, numbers));
    add(assumptionsSection(data, numbers));
    add(rowsSection(data, numbers));
    add(verdictSection(data, numbers));
    add(ratingsSection(data, numbers, images));
    if (data.stringing) add(stringingSection(data, numbers, images));
    if (data.sagWindow) add(sagWindowSection(data, numbers, images));
    if (data.spanProfile) add(spanProfileSection(data, numbers, images));
    // Reached with a route only when the route has no figures, so this section reports its error.
    if (data.route) add(routeSection(data));
    add(notesSection());
}

}  // namespace

ReportDocument makeReportDocument(const ReportData& data) {
    const ReportNumbers numbers(data.job.options.decimalSeparator);
    ReportDocument document;
    document.titleBlock = data.job.titleBlock;
    document.bodyParts.push_back(stored(headerHtml(data, numbers)));
    // Counts headings, not body parts, so continued parts leave no gaps in the numbering.
    int number = 1;
    reportSections(data, numbers, document.images, [&](const ReportSection& section) {
        if (section.continues) {
            document.bodyParts.push_back(stored(section.body));
            return;
        }
        const QString breakBefore =
            section.newPage ? QStringLiteral(" style=\"page-break-before: always\"") : QString();
        // The title is substituted last and the body is appended afterwards, so a percent sign in
        // either is never taken for a placeholder.
        document.bodyParts.push_back(stored(
            QStringLiteral("<h2%1>%2. %3</h2>\n").arg(breakBefore).arg(number++).arg(section.title) + section.body));
    });
    return document;
}

// Unpacks the part again on each call. The index is not checked and must be below
// bodyParts.size().
QByteArray bodyPart(const ReportDocument& document, std::size_t part) { return qUncompress(document.bodyParts[part]); }

QString reportStyleSheet() {
    using namespace sheet;  // NOLINT(google-build-using-namespace): the sheet reads as CSS
    // QString::number writes a decimal point whatever the user's separator is, as CSS requires.
    const auto pt = [](double points) { return QString::number(points) + QStringLiteral("pt"); };
    const auto px = [](double pixels) { return QString::number(pixels) + QStringLiteral("px"); };
    // Gives "#rrggbb" without the alpha byte: 0xffc00000 becomes "#c00000".
    const auto color = [](QRgb rgb) { return QColor::fromRgb(rgb).name(); };
    QString css =
        QStringLiteral("body { font-family: 'DejaVu Sans', sans-serif; font-size: %1; }\n").arg(pt(kBodyPoints));
    css += QStringLiteral("h1 { font-size: %1; margin-bottom: %2; }\n")
               .arg(pt(kHeadings[0].points), px(kHeadings[0].marginBottom));
    // Level 2 reads kHeadings[1], giving h2 12pt with margins of 16px above and 6px below.
    for (int level = 2; level <= 3; ++level) {
        const HeadingLook& look = kHeadings[level - 1];
        css += QStringLiteral("h%1 { font-size: %2; margin-top: %3; margin-bottom: %4; }\n")
                   .arg(QString::number(level), pt(look.points), px(look.marginTop), px(look.marginBottom));
    }
    css += QStringLiteral("p { margin-top: %1; margin-bottom: %1; }\n").arg(px(kParagraphMargin));
    css += QStringLiteral("p.note { font-size: %1; color: %2; }\n").arg(pt(kNotePoints), color(kNoteColor));
    css += QStringLiteral("p.verdict { font-size: %1; font-weight: bold; color: %2; }\n")
               .arg(pt(kVerdictPoints), color(kRedColor));
    css += QStringLiteral("p.decision { font-weight: bold; }\n");
    css += QStringLiteral("p.error { color: %1; }\n").arg(color(kRedColor));
    const QString line = QStringLiteral("border-width: %1; border-style: solid; border-color: %2;")
                             .arg(px(kGridLine), color(kGridColor));
    css += QStringLiteral("table.grid { border-collapse: collapse; %1 margin-top: %2; margin-bottom: %3; }\n")
               .arg(line, px(kTableMarginTop), px(kTableMarginBottom));
    css += QStringLiteral("table.grid td, table.grid th { %1 padding: %2; }\n").arg(line, px(kGridPadding));
    css += QStringLiteral("th { background-color: %1; font-weight: bold; text-align: left; }\n")
               .arg(color(kHeadBackground));
    css += QStringLiteral("table.cases, table.catalogue, table.loads { font-size: %1; }\n").arg(pt(kSmallTablePoints));
    // Must stay after the table.grid cell rule: both selectors weigh the same, so in a table with
    // both classes the later padding wins, 1px instead of 2px.
    css += QStringLiteral("table.cases td, table.cases th { padding: %1; }\n").arg(px(kCasesPadding));
    css += QStringLiteral("table.ratings { font-size: %1; }\n").arg(pt(kRatingsPoints));
    // The vertical padding fills both %1 places: "1px 8px 1px 0px".
    css += QStringLiteral("table.pairs td { padding: %1 %2 %1 0px; }\n")
               .arg(px(kPairsPaddingVertical), px(kPairsPaddingRight));
    css += QStringLiteral(".typed { white-space: pre; }\n");
    css +=
        QStringLiteral(".hash { font-family: 'DejaVu Sans Mono', monospace; font-size: %1; }\n").arg(pt(kHashPoints));
    css += QStringLiteral("p.chart { margin-top: %1; margin-bottom: %1; }\n").arg(px(kChartMargin));
    return css;
}

}  // namespace cablesel::report
