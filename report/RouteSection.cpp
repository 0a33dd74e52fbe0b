/*
 * Writes the route's part of a report as HTML: a summary with its verdict, the working of each
 * anchor section, the table of spans and the stringing tables. The helpers at the top build
 * sentences and tables from a Route, and the public functions wrap them in ReportSection objects
 * for reportSections to add in order. Except for routeSection, which reports a route that failed,
 * these functions dereference the route's figures unchecked, so they may be called only when
 * isRouteNote holds. Indices of poles and sections count from 0 in the data, and section numbers
 * are printed from 1.
 */
#include "report/RouteSection.h"

#include <algorithm>
#include <filesystem>

#include "charts/RouteChart.h"
#include "report/CalculationSections.h"
#include "report/HtmlText.h"
#include "report/QuantityHtml.h"
#include "report/ReportCharts.h"

namespace cablesel::report {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Span columns of one stringing table: more would not fit across A4.
constexpr std::size_t kSpanColumnsPerTable = 6;
// Rows of one table: the layout of a table takes time that grows faster
// than its rows, so a long list is laid out as a run of tables.
constexpr qsizetype kRowsPerTable = 200;

// Takes indices into the route's pole list, unchecked. A span is named by passing a pole and the
// one after it, a section by its first and last poles.
QString polesOf(const Route& route, std::size_t fromPole, std::size_t toPole) {
    return html(route.poles.poles[fromPole].name) + text(" — ") + html(route.poles.poles[toPole].name);
}

// The dash covers two cases: the choice failed and has no result, or it ran and no cable fits. The
// outcome column tells them apart.
QString ratingOf(const DesignChoice& choice, const ReportNumbers& n) {
    return choice.result && !choice.result->noCableFits ? n.of(quantities::rating, choice.result->rating) : text("—");
}

// The verdict at the ruling span, or the error that stopped the section.
QString outcomeOf(const RouteSection& section) {
    // Without a result the choice's error takes the verdict's place.
    QString outcome = section.choice.result ? html(section.choice.result->verdict)
                                            : text("ошибка: ") + html(section.choice.error.value_or(""));
    // The section's own error is added only after a verdict, so a calculated verdict stays visible
    // even if later work on the section failed.
    if (section.error && section.choice.result) outcome += text("; ошибка участка: ") + html(*section.error);
    return outcome;
}

// A line of poles has one span fewer than poles: 12 poles give 11 spans. The list must not be
// empty, because the unsigned subtraction would wrap round.
QString method(const Route& route) {
    const std::size_t poles = route.poles.poles.size();
    return text("Опор ") + QString::number(poles) + text(", пролётов ") + QString::number(poles - 1) +
           text(", анкерных участков ") + QString::number(route.sections.size()) +
           text(
               ". Каждый анкерный участок рассчитан как один пролёт длиной, равной приведённому пролёту "
               "L<sub>пр</sub> = √(ΣL<sup>3</sup> / ΣL) по его пролётам, с наибольшей высотой подвеса его опор "
               "и теми же остальными исходными данными; все пролёты участка несут одно горизонтальное натяжение. "
               "Стрела провиса пролёта L — стрела приведённого пролёта, умноженная на (L / "
               "L<sub>пр</sub>)<sup>2</sup>; "
               "габарит пролёта — меньшая из высот подвеса на его опорах минус превышение земли в середине "
               "пролёта и наибольшая вертикальная стрела провиса из шести режимов.");
}

// Joins two independent statements: the rating that governs the route, or the sections left
// without a cable, and then the outcome of the clearance check. Both are given even when the first
// is unfavourable.
QString decision(const Route& route, const ReportNumbers& n) {
    QString said;
    if (route.governing) {
        said = text("Определяющий номинал трассы: ") + n.general(route.governing->rating) + text(" кН (участок ") +
               QString::number(route.governing->section + 1) + text(").");
    } else {
        QStringList without;
        // Stored indices 0 and 2 are printed as "1, 3".
        for (const std::size_t k : route.sectionsWithoutCable) without << QString::number(k + 1);
        said = text("Кабель подобран не для всех участков; без кабеля участки ") + without.join(text(", ")) + text(".");
    }
    // Has to come before the test of failingSpans: with nothing checked that list is empty too,
    // and the note would claim that the clearance holds.
    if (checkedSpanCount(route) == 0) return said + text(" Габарит не проверялся: требуемый габарит не задан.");
    if (route.failingSpans.empty()) return said + text(" Габарит выдержан во всех проверенных пролётах.");
    QStringList failing;
    // A failing span is stored as the index of its first pole, so 4 means the span between poles 4
    // and 5.
    for (const std::size_t from : route.failingSpans) failing << polesOf(route, from, from + 1);
    return said + text(" Габарит не выдержан в пролётах: ") + failing.join(text("; ")) + text(".");
}

// One row per anchor section. The cells are matched to the headings below by position alone, so a
// new column has to be added at the same place in both lists. The ratings at the ruling span and
// at the largest span come from two separate choices, and either may be a dash.
QString sectionsTable(const Route& route, const ReportNumbers& n) {
    namespace q = quantities;
    QList<QStringList> rows;
    for (std::size_t k = 0; k < route.sections.size(); ++k) {
        const RouteSection& s = route.sections[k];
        rows << QStringList{QString::number(k + 1),
                            polesOf(route, s.firstPole, s.lastPole),
                            QString::number(s.spanCount()),
                            n.of(q::rulingSpan, s.rulingSpan),
                            n.of(q::largestSpan, s.largestSpan),
                            n.of(q::suspensionHeight, s.suspensionHeight),
                            ratingOf(s.choice, n),
                            outcomeOf(s),
                            ratingOf(s.largestSpanChoice, n)};
    }
    return tableHtml(
        headsHtml({&q::section, &q::poles, &q::spanCount, &q::rulingSpan, &q::largestSpan, &q::suspensionHeight,
                   &q::ratingAtRulingSpan, &q::outcomeAtRulingSpan, &q::ratingAtLargestSpan}),
        rows, QStringLiteral("ratings"));
}

// One row per span, in route order. Rows are counted across sections, so one table may hold
// several short sections and a long section may run over into the next table.
QString spansTable(const Route& route, const ReportNumbers& n) {
    namespace q = quantities;
    const std::vector<Pole>& poles = route.poles.poles;
    const QStringList head =
        headsHtml({&q::section, &q::span, &q::spanLength, &q::heightAtStart, &q::heightAtEnd, &q::groundRise,
                   &q::largestVerticalSag, &q::clearance, &q::requiredClearance, &q::outcome});
    QString tables;
    QList<QStringList> rows;
    for (std::size_t k = 0; k < route.sections.size(); ++k)
        for (const RouteSpan& span : route.sections[k].spans) {
            const Pole& from = poles[span.fromPole];
            // The ground rise comes from the span's first pole, while the heights come from both
            // ends. An unset `passes` means the span has no clearance outcome and gives a dash; it
            // must be tested before the value is read.
            rows << QStringList{
                QString::number(k + 1),
                polesOf(route, span.fromPole, span.fromPole + 1),
                n.of(q::spanLength, span.length),
                n.of(q::heightAtStart, from.height),
                n.of(q::heightAtEnd, poles[span.fromPole + 1].height),
                n.of(q::groundRise, from.groundRise),
                n.of(q::largestVerticalSag, span.largestVerticalSag),
                n.of(q::clearance, span.clearance),
                span.requiredClearance ? n.of(q::requiredClearance, *span.requiredClearance) : text("—"),
                !span.passes   ? text("—")
                : *span.passes ? text("проходит")
                               : text("<b>не проходит</b>")};
            // A full table is written at once and the rows start afresh under the same headings:
            // 450 spans give tables of 200, 200 and 50 rows.
            if (rows.size() == kRowsPerTable) {
                tables += tableHtml(head, rows, QStringLiteral("ratings"));
                rows.clear();
            }
        }
    // Writes the remainder. After exactly 400 spans nothing is left, and the test avoids a table
    // with headings only.
    return tables + (rows.isEmpty() ? QString() : tableHtml(head, rows, QStringLiteral("ratings")));
}

// The section's stringing table, its spans' sags split over as many
// tables as the page's width needs.
QString stringingTables(const Route& route, std::size_t k, const ReportNumbers& n) {
    const RouteSection& s = route.sections[k];
    QString body = QStringLiteral("<h3>") + text("Монтажная таблица участка ") + QString::number(k + 1) + text(": ") +
                   polesOf(route, s.firstPole, s.lastPole) + QStringLiteral("</h3>\n");
    // The heading is already in the body, so a section without stringing still appears under its
    // number, with this message in place of the tables.
    if (!s.stringing) return body + paragraph(text("Нет: кабель участка не рассчитан."), QStringLiteral("error"));
    const SectionStringing& stringing = *s.stringing;
    body += paragraph(text("Кабель на ") + n.general(stringing.table.rating) + text(" кН, L<sub>пр</sub> = ") +
                      n.shown(s.rulingSpan) + text(" м, без ветра и гололёда; время ") +
                      QString::number(stringing.table.returns) + text(" возвратов волны — в приведённом пролёте."));
    // Each pass makes one table with all the temperatures and up to six spans: 14 spans give
    // tables of 6, 6 and 2. The four leading columns are repeated so that each table can be read
    // alone.
    for (std::size_t first = 0; first < s.spans.size(); first += kSpanColumnsPerTable) {
        const std::size_t last = std::min(first + kSpanColumnsPerTable, s.spans.size());
        namespace q = quantities;
        QStringList head = headsHtml({&q::temperature, &q::tension});
        head << headHtml(q::sag, html(kOfRulingSpan)) << headHtml(waveReturnTimeHeader(stringing.table.returns));
        // The span headings follow the same range and order as the sag cells below, which keeps
        // each sag under its own span.
        for (std::size_t i = first; i < last; ++i)
            head << headHtml(q::sag, polesOf(route, s.spans[i].fromPole, s.spans[i].fromPole + 1));
        QList<QStringList> rows;
        for (std::size_t r = 0; r < stringing.table.rows.size(); ++r) {
            const StringingRow& row = stringing.table.rows[r];
            QStringList cells{n.of(q::temperature, row.temperature), n.of(q::tension, row.tension),
                              n.of(q::sag, row.sag), n.of(q::waveReturnTime, row.waveReturnTime)};
            // spanSags is indexed by the table's row and then by the span's position within the
            // section, not along the route. It must have an entry for each row and span used here.
            for (std::size_t i = first; i < last; ++i) cells << n.of(q::sag, stringing.spanSags[r][i]);
            rows << cells;
        }
        body += tableHtml(head, rows, QStringLiteral("ratings"));
    }
    return body;
}

}  // namespace

// For a route that was asked for but has no figures: reads data.route->error, so data.route must
// be set.
ReportSection routeSection(const ReportData& data) {
    ReportSection section{text("Трасса"), {}, true};
    // Only the file name is printed, without its folder.
    const QString file = html(std::filesystem::path(data.job.poleListFile).filename().string());
    section.body = paragraph(text("Список опор «") + file + text("» не рассчитан: ") + html(data.route->error),
                             QStringLiteral("error"));
    return section;
}

// Besides returning the section, appends the route chart to `images`, which must reach the same
// document as the HTML that refers to it.
ReportSection routeSummarySection(const ReportData& data, const ReportNumbers& n, QList<ReportImage>& images) {
    ReportSection section{text("Трасса"), {}, true};
    const QString file = html(std::filesystem::path(data.job.poleListFile).filename().string());
    const Route& route = *data.route->figures;
    section.body = paragraph(text("Список опор «") + file + text("». ") + method(route));
    // This clearance is a default for poles whose list entry gives none, so its absence does not
    // mean that no span is checked.
    const std::optional<double>& clearance = data.job.analysis.sagWindow.clearance;
    section.body += paragraph(clearance ? text("Требуемый габарит до земли там, где его не задаёт список опор: ") +
                                              n.general(*clearance) + text(" м.")
                                        : text("Требуемый габарит до земли задан только списком опор."));
    section.body += paragraph(decision(route, n), QStringLiteral("verdict"));
    // The wording depends on the parts asked for, not on whether they succeeded: a sag window or
    // span profile that was requested is said to be left out of a route note.
    section.body +=
        paragraph(text("Записка — о трассе: пролёт и высота подвеса, введённые в окне, не рассчитываются. Каждый "
                       "анкерный участок рассчитан ниже так же, как рассчитывается один пролёт") +
                      (data.job.parts.stringing ? text("; монтажные таблицы даны для каждого участка.") : text(".")) +
                      (data.job.parts.sagWindow || data.job.parts.spanProfile
                           ? text(" Подбор стрелы провиса и профиль пролёта относятся к одному пролёту и в записку "
                                  "трассы не входят.")
                           : QString()),
                  QStringLiteral("note"));
    section.body +=
        QStringLiteral("<h3>") + text("Анкерные участки") + QStringLiteral("</h3>\n") + sectionsTable(route, n);
    // Pictures are found by name, so "chart-route" must stay unique among the report's images.
    images << chartImage(charts::createRouteChart(route, std::nullopt, n.separator()), QStringLiteral("chart-route"));
    // Must directly follow the append, as it refers to the last image in the list.
    section.body += imageHtml(images.back());
    return section;
}

// k selects both the section and its working, so routeWorking must be in the same order as
// route.sections and no longer than it.
ReportSection routeWorkingSection(const ReportData& data, std::size_t k, const ReportNumbers& n) {
    const Route& route = *data.route->figures;
    const RouteSection& s = route.sections[k];
    const SectionWorking& working = data.routeWorking[k];
    ReportSection section{
        text("Участок ") + QString::number(k + 1) + text(": опоры ") + polesOf(route, s.firstPole, s.lastPole),
        {},
        true};
    namespace q = quantities;
    const auto label = [](const Quantity& quantity, const QString& note) {
        return html(quantity.name) + QStringLiteral(" ") + symbolHtml(quantity) + note + QStringLiteral(", ") +
               html(quantity.unit);
    };
    // These lengths and heights are written exactly, unlike the summary table's cut values, so
    // that the ruling span can be recomputed from the note.
    section.body = pairsHtml({
        {html(q::spanCount.name), QString::number(s.spanCount())},
        {label(q::rulingSpan, text(" = √(ΣL<sup>3</sup> / ΣL)")), n.exact(s.rulingSpan)},
        {label(q::largestSpan, {}), n.exact(s.largestSpan)},
        {label(q::suspensionHeight, text(", наибольшая на опорах участка")), n.exact(s.suspensionHeight)},
    });
    section.body += paragraph(text("Участок рассчитан как один пролёт длиной L<sub>пр</sub> с этой высотой подвеса "
                                   "и остальными исходными данными записки."),
                              QStringLiteral("note"));
    // Without a result the climate and catalogue tables are left out, and the section ends with
    // the error after its input values.
    if (!working.result) {
        section.body +=
            paragraph(text("Участок не рассчитан: ") + html(working.error.value_or("")), QStringLiteral("error"));
        return section;
    }
    section.body += QStringLiteral("<h3>") + text("Климатические условия") + QStringLiteral("</h3>\n") +
                    climateHtml(working.trace, n);
    section.body += QStringLiteral("<h3>") + text("Расчёт по строкам каталога") + QStringLiteral("</h3>\n") +
                    rowsHtml(working.trace, n, RowPages::runOn);
    // A section can have a result and still no cable. The verdict then carries the remark that the
    // route's rating is undetermined.
    section.body +=
        paragraph(text("Итог участка ") + QString::number(k + 1) + text(": ") + html(working.result->verdict) +
                      (s.hasCable() ? QString() : text(" — номинал трассы не определён")),
                  QStringLiteral("decision"));
    section.body += resultValuesHtml(*working.result, n);
    return section;
}

ReportSection routeSpansSection(const ReportData& data, const ReportNumbers& n) {
    const Route& route = *data.route->figures;
    return ReportSection{text("Пролёты трассы"), spansTable(route, n), true};
}

// Zero when stringing was not requested, so the loop in reportSections adds no parts.
std::size_t routeStringingCount(const ReportData& data) {
    return data.job.parts.stringing ? data.route->figures->sections.size() : 0;
}

// Makes the tables of one section only, so that a long route's tables are compressed piece by
// piece. The title stays empty because a continued part gets no numbered heading; stringingTables
// writes its own h3.
ReportSection routeStringingPart(const ReportData& data, std::size_t k, const ReportNumbers& n) {
    ReportSection part{{}, stringingTables(*data.route->figures, k, n), false};
    part.continues = true;
    return part;
}

}  // namespace cablesel::report
