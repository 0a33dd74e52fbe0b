/*
 * Turns the finished figures of the analyses into HTML sections of the report: a paragraph of
 * explanation, a table, then a chart. Nothing is calculated here; values are read from the report
 * data and written through the number formatter, so text, table and chart of a section use one
 * separator. Pictures are appended to the list the caller passes, and the body refers to them. The
 * three optional parts first ask whether their figures exist and otherwise show the part's error
 * alone, while the ratings carry their errors row by row.
 */
#include "report/AnalysisSections.h"

#include "charts/RatingChart.h"
#include "charts/SagWindowChart.h"
#include "charts/SpanProfileChart.h"
#include "charts/StringingChart.h"
#include "engine/CableCatalogue.h"
#include "report/HtmlText.h"
#include "report/QuantityHtml.h"
#include "report/ReportCharts.h"

namespace cablesel::report {
namespace {

// The literals here hold finished markup such as subscripts and go into the body as they are;
// names and errors from the data go through html() instead.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// The chart into the document's pictures, and its place in the section.
QString chart(std::unique_ptr<QChart> drawn, const char* name, QList<ReportImage>& images) {
    // The picture must be in the list before its markup is made, since imageHtml() reads the entry
    // just appended. Each section passes a different name, which keeps the four charts apart in
    // the shared list.
    images << chartImage(std::move(drawn), QString::fromLatin1(name));
    return imageHtml(images.back());
}

// Results identify a cable by its slot, the reader by its line in the catalogue file; the
// conversion depends on the cable type, taken from the calculated request.
QString lineOf(int slot, const ReportData& data) {
    return QString::number(catalogueLineOf(slot, data.trace.request.cableType));
}

// The part's error in its place, when it has one.
template <typename Figures>
bool failed(const ReportPart<Figures>& part, ReportSection& section) {
    // When figures exist the section is left untouched. Otherwise the error becomes the whole body
    // under the title already set, and the caller must return at once, because it dereferences the
    // figures next.
    if (part.figures) return false;
    section.body = paragraph(text("Не рассчитано: ") + html(part.error), QStringLiteral("error"));
    return true;
}

}  // namespace

ReportSection ratingsSection(const ReportData& data, const ReportNumbers& n, QList<ReportImage>& images) {
    namespace q = quantities;
    // Puts a quantity's name into the middle of a sentence. Just the name is lowered: the symbol
    // is added afterwards and keeps its case.
    const auto named = [](const Quantity& quantity) {
        return html(quantity.name).toLower() + u' ' + symbolHtml(quantity);
    };
    ReportSection section{text("Все кабели группы"), {}};
    // The explanation takes names and symbols from the same quantity definitions as the table
    // heads below, so a renamed quantity changes in both places. The formulas themselves are fixed
    // wording and must be kept in step with the analysis by hand.
    section.body = paragraph(
        text("Каждый кабель группы рассчитан сам по себе, при тех же исходных данных. ") + html(q::designTension.name) +
            u' ' + symbolHtml(q::designTension) +
            text(" — доля натяжения режима «ветер и гололёд», которую сравнивают с допустимой нагрузкой ") +
            symbolHtml(q::permissibleLoad) + text("; ") + named(q::utilisation) + text(" = ") +
            symbolHtml(q::designTension) + text(" / ") + symbolHtml(q::permissibleLoad) + text(" · 100 %; ") +
            named(q::supportTension) +
            text(" = √(H<sub>1</sub>² + (W<sub>1</sub> · L / 2000)²): натяжение режима «ветер и гололёд» и половина "
                 "пролёта под его результирующей нагрузкой W<sub>1</sub> (вес, гололёд и ветер); ") +
            named(q::supportUtilisation) + text(" — его доля (без коэффициента выбора) от ") +
            symbolHtml(q::permissibleLoad) + text("; ") + named(q::longTermUtilisation) + text(" = ") +
            symbolHtml(q::plus5Tension) + text(" / ") + symbolHtml(q::longTermLoad) + text(" · 100 %, где ") +
            symbolHtml(q::plus5Tension) + text(" — натяжение при +5 °C, ") + symbolHtml(q::longTermLoad) + text(" — ") +
            html(q::longTermLoad.name).toLower() + text("; ") + named(q::largestVerticalSag) +
            text(" — по шести режимам."),
        QStringLiteral("note"));
    QList<QStringList> rows;
    const QString none = text("—");
    for (const RatingRow& row : data.ratings.rows) {
        // A row's own error follows its status caption in the last column, so one failed cable
        // leaves the rest of the table intact.
        const QString status =
            html(ratingStatusCaption(row.status)) + (row.error ? text(": ") + html(*row.error) : QString());
        // These three cells are filled for a failed row too: line, rating and permissible load are
        // printed whatever the status.
        QStringList cells{lineOf(row.slot, data), n.of(q::rating, row.rating),
                          n.of(q::permissibleLoad, row.maxPermissibleLoad)};
        // Six dashes stand for the six calculated figures, so both branches give ten cells with
        // the outcome: 3 + 6 + 1, matching the ten heads. A column added to one branch must be
        // added to the other and to the heads.
        if (row.status == RatingStatus::error)
            for (int i = 0; i < 6; ++i) cells << none;
        else
            cells << n.of(q::designTension, row.designTension) << n.of(q::utilisation, row.utilisationPercent)
                  << n.of(q::supportTension, row.supportTension)
                  << n.of(q::supportUtilisation, row.supportUtilisationPercent)
                  << n.of(q::longTermUtilisation, row.longTermUtilisationPercent)
                  << n.of(q::largestVerticalSag, row.largestVerticalSag);
        rows << (cells << status);
    }
    section.body += tableHtml(headsHtml({&q::catalogueLine, &q::rating, &q::permissibleLoad, &q::designTension,
                                         &q::utilisation, &q::supportTension, &q::supportUtilisation,
                                         &q::longTermUtilisation, &q::largestVerticalSag, &q::outcome}),
                              rows, QStringLiteral("ratings"));
    section.body += chart(charts::createUtilisationChart(data.ratings, n.separator()), "chart-ratings", images);
    return section;
}

ReportSection stringingSection(const ReportData& data, const ReportNumbers& n, QList<ReportImage>& images) {
    ReportSection section{text("Монтажная таблица"), {}};
    // The part itself is dereferenced unchecked, so this section may be built only when the
    // stringing table was asked for; failed() covers a part that is there but has no figures.
    if (failed(*data.stringing, section)) return section;
    const StringingTable& table = *data.stringing->figures;
    section.body = paragraph(
        text("Кабель на ") + n.general(table.rating) + text(" кН (строка ") + lineOf(table.slot, data) +
        text(" каталога), без ветра и гололёда; число возвратов волны: ") + QString::number(table.returns) + text("."));
    namespace q = quantities;
    QList<QStringList> rows;
    for (const StringingRow& row : table.rows)
        rows << QStringList{n.of(q::temperature, row.temperature), n.of(q::sag, row.sag), n.of(q::tension, row.tension),
                            n.of(q::supportTension, row.supportTension), n.of(q::waveReturnTime, row.waveReturnTime)};
    // The last head is made apart from the others because its wording depends on the number of
    // wave returns, which the table carries.
    section.body += tableHtml(headsHtml({&q::temperature, &q::sag, &q::tension, &q::supportTension})
                                  << headHtml(waveReturnTimeHeader(table.returns)),
                              rows, QStringLiteral("stringing"));
    section.body += chart(charts::createStringingChart(table, n.separator()), "chart-stringing", images);
    return section;
}

ReportSection sagWindowSection(const ReportData& data, const ReportNumbers& n, QList<ReportImage>& images) {
    ReportSection section{text("Подбор стрелы провиса"), {}};
    if (failed(*data.sagWindow, section)) return section;
    const SagWindowFigures& figures = *data.sagWindow->figures;
    const SagWindow& window = figures.window;
    // The sag range comes from the job's options, as it was asked for; clearance and ground rise
    // come from the calculated window.
    const SagWindowOptions& options = data.job.analysis.sagWindow;
    section.body = paragraph(text("Требуемый габарит до земли ") + n.general(window.clearance) +
                             text(" м, подъём земли к середине пролёта ") + n.general(window.groundRise) +
                             text(" м; стрела провиса при +20 °C от ") + n.general(options.sagFrom) + text(" до ") +
                             n.general(options.sagTo) + text(" % длины пролёта."));
    if (window.recommended) {
        section.body += paragraph(text("Рекомендуется кабель на ") + n.general(window.recommended->rating) +
                                      text(" кН со стрелой провиса ") + n.general(window.recommended->sagPercent) +
                                      text(" % длины пролёта при +20 °C."),
                                  QStringLiteral("decision"));
    } else {
        section.body += paragraph(text("Ни один кабель группы не проходит обе проверки в этом диапазоне."),
                                  QStringLiteral("decision"));
    }
    namespace q = quantities;
    const QString none = text("нет");
    bool anyError = false;
    // A first pass over the rows decides whether there is an error column at all. It has to finish
    // before any row is built, since a row without an error still needs an empty cell when another
    // row has one.
    for (const SagWindowRow& row : window.rows) anyError |= row.error.has_value();
    QList<QStringList> rows;
    for (const SagWindowRow& row : window.rows) {
        // A cable may have several separate sag intervals. They share one cell: intervals 1 to 1.5
        // and 2 to 3 give two ranges parted by a semicolon, and no interval gives the word for
        // none.
        QStringList windows;
        for (const SagInterval& w : row.windows)
            windows << n.of(q::sagWindows, w.from) + text(" – ") + n.of(q::sagWindows, w.to);
        // The two limits are optional independently of each other and of the intervals, so a row
        // without a usable window can still show which of the checks has a limit.
        QStringList cells{lineOf(row.slot, data), n.of(q::rating, row.rating),
                          windows.isEmpty() ? none : windows.join(text("; ")),
                          row.tensionFrom ? n.of(q::tensionHoldsFrom, *row.tensionFrom) : none,
                          row.clearanceTo ? n.of(q::clearanceHoldsTo, *row.clearanceTo) : none};
        if (anyError) cells << html(row.error.value_or(""));
        rows << cells;
    }
    QStringList head =
        headsHtml({&q::catalogueLine, &q::rating, &q::sagWindows, &q::tensionHoldsFrom, &q::clearanceHoldsTo});
    // The same flag as for the cells, so heads and rows have five columns each, or six with
    // errors.
    if (anyError) head << headHtml(q::error);
    section.body += tableHtml(head, rows, QStringLiteral("sagwindow"));
    // chartRow is an index into the rows and means something only when there are any; an empty
    // table gets no chart. The curve passed on belongs to that row.
    if (!window.rows.empty()) {
        const SagWindowRow& shown = window.rows[figures.chartRow];
        section.body += chart(charts::createSagWindowChart(window, shown, figures.curve, n.separator()),
                              "chart-sag-window", images);
    }
    return section;
}

ReportSection spanProfileSection(const ReportData& data, const ReportNumbers& n, QList<ReportImage>& images) {
    ReportSection section{text("Профиль пролёта"), {}};
    if (failed(*data.spanProfile, section)) return section;
    const SpanProfile& profile = *data.spanProfile->figures;
    const QString deepest = html(loadCaseCaption(profile.deepestCase));
    // Given dimensions are written with general(), calculated extremes with shown(), which cuts to
    // two decimals: a sag of 3.459 m reads 3.45.
    QString summary = text("Кабель на ") + n.general(profile.rating) + text(" кН (строка ") +
                      lineOf(profile.slot, data) + text(" каталога); пролёт ") + n.general(profile.span) +
                      text(" м, высота подвеса ") + n.general(profile.suspensionHeight) +
                      text(" м, подъём земли к середине пролёта ") + n.general(profile.groundRise) +
                      text(" м. Наибольшая вертикальная стрела ") + n.shown(profile.largestVerticalSag) + text(" м (") +
                      deepest + text("); наименьший габарит до земли ") + n.shown(profile.lowestClearance) +
                      text(" м.");
    // The verdict on clearance is dereferenced on the strength of the clearance alone, so whoever
    // fills the profile must set both together. Without a required clearance the sentence is left
    // out.
    if (profile.clearance)
        summary += text(" Требуемый габарит ") + n.general(*profile.clearance) +
                   (*profile.clearanceHolds ? text(" м выдержан.") : text(" м не выдержан."));
    section.body = paragraph(summary);
    namespace q = quantities;
    QList<QStringList> rows;
    for (const ProfileCase& c : profile.cases)
        rows << QStringList{html(loadCaseCaption(c.loadCase)), n.of(q::temperature, c.temperature), n.of(q::sag, c.sag),
                            n.of(q::tension, c.tension), n.of(q::verticalSag, c.verticalSag)};
    section.body += tableHtml(headsHtml({&q::loadCase, &q::temperature, &q::sag, &q::tension, &q::verticalSag}), rows,
                              QStringLiteral("profile"));
    section.body += chart(charts::createSpanProfileChart(profile, n.separator()), "chart-span-profile", images);
    return section;
}

}  // namespace cablesel::report
