/*
 * Turns a computed Route into the cells of four tables: its sections, its spans, the stringing of
 * one section and the totals of the line. Each builder only reads the route and returns headers
 * and rows in matching column order, so a column added to one must go at the same place in the
 * other. Quantities are written with the caller's decimal separator, and a missing one becomes a
 * dash or a word. Indices in the route count from 0, the section numbers shown from 1. The row
 * items are plain pointers that belong to nobody until ResultTable::setRows() takes them.
 */
#include "ui/analysis/RouteRows.h"

#include <QStandardItem>

#include "ui/analysis/AnalysisFormat.h"
#include "ui/analysis/ResultTable.h"

namespace cablesel::ui {
namespace {

// Fills a cell that has no figure, so that a missing value cannot be read as a zero.
const QString kNoFigure = QString::fromUtf8("—");

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

QStandardItem* value(const Quantity& quantity, double v, std::string_view separator) {
    return ResultTable::numberItem(quantityCell(quantity, v, separator));
}

QStandardItem* count(std::size_t n) { return ResultTable::numberItem(QString::number(n)); }

// The rating is read only from a choice that has a result in which some cable fits. A failed
// calculation and a result with noCableFits both give the dash; for the ruling span the verdict
// column tells them apart.
QString ratingText(const DesignChoice& choice, std::string_view separator) {
    return choice.result && !choice.result->noCableFits
               ? quantityCell(quantities::rating, choice.result->rating, separator)
               : kNoFigure;
}

// The calculation's verdict at the ruling span, or why there is none, and
// a fault of the section after it.
QString verdictText(const RouteSection& section) {
    // A choice without a result has only its error to show, and value_or keeps the text defined
    // even when that is absent too.
    QString verdict = section.choice.result ? text(section.choice.result->verdict)
                                            : QString::fromUtf8("ошибка: ") + text(section.choice.error.value_or(""));
    // The section's own fault is added only after a real verdict. Without a result the text
    // already reports the calculation's error, and section.error is left out.
    if (section.error && section.choice.result)
        verdict += QString::fromUtf8("; ошибка участка: ") + text(*section.error);
    return verdict;
}

// There are three states here: `!passes` asks whether the span was checked, not whether it failed.
// An empty optional gives the dash, and only a stored false gives "не проходит".
QString passText(const std::optional<bool>& passes) {
    if (!passes) return kNoFigure;
    return *passes ? QString::fromUtf8("проходит") : QString::fromUtf8("не проходит");
}

}  // namespace

// Both indices count from 0 in route.poles.poles and are not checked, so the caller must keep them
// below its size. For a span starting at pole i the callers pass i and i + 1.
QString polesText(const Route& route, std::size_t fromPole, std::size_t toPole) {
    const std::vector<Pole>& poles = route.poles.poles;
    return text(poles[fromPole].name) + QString::fromUtf8(" — ") + text(poles[toPole].name);
}

TableContent routeSectionsTable(const Route& route, std::string_view separator) {
    TableContent table;
    namespace q = quantities;
    table.headers =
        columnHeaders({&q::section, &q::poles, &q::fileLines, &q::rulingSpan, &q::largestSpan, &q::suspensionHeight,
                       &q::ratingAtRulingSpan, &q::outcomeAtRulingSpan, &q::ratingAtLargestSpan});
    const std::vector<Pole>& poles = route.poles.poles;
    for (std::size_t k = 0; k < route.sections.size(); ++k) {
        const RouteSection& s = route.sections[k];
        QList<QStandardItem*> row = {
            count(k + 1),
            ResultTable::textItem(polesText(route, s.firstPole, s.lastPole)),
            ResultTable::textItem(QString::fromUtf8("%1–%2").arg(poles[s.firstPole].line).arg(poles[s.lastPole].line)),
            value(q::rulingSpan, s.rulingSpan, separator),
            value(q::largestSpan, s.largestSpan, separator),
            value(q::suspensionHeight, s.suspensionHeight, separator),
            ResultTable::numberItem(ratingText(s.choice, separator)),
            ResultTable::textItem(verdictText(s)),
            ResultTable::numberItem(ratingText(s.largestSpanChoice, separator)),
        };
        // The governing mark goes on first and the failing mark second, so a governing section
        // that carries an error receives both, the failing one last.
        if (route.governing && route.governing->section == k) ResultTable::markChosen(row);
        if (!s.hasCable() || s.error) ResultTable::markFailing(row);
        table.rows << row;
    }
    return table;
}

TableContent routeSpansTable(const Route& route, std::string_view separator) {
    TableContent table;
    namespace q = quantities;
    table.headers =
        columnHeaders({&q::section, &q::span, &q::spanLength, &q::heightAtStart, &q::heightAtEnd, &q::groundRise,
                       &q::largestVerticalSag, &q::clearance, &q::requiredClearance, &q::outcome});
    const std::vector<Pole>& poles = route.poles.poles;
    for (std::size_t k = 0; k < route.sections.size(); ++k)
        for (const RouteSpan& span : route.sections[k].spans) {
            // A span is known by the pole it starts from and ends at the next one. The ground rise
            // is read from the starting pole, so a pole's groundRise belongs to the span after it.
            const Pole& from = poles[span.fromPole];
            QList<QStandardItem*> row = {
                count(k + 1),
                ResultTable::textItem(polesText(route, span.fromPole, span.fromPole + 1)),
                value(q::spanLength, span.length, separator),
                value(q::heightAtStart, from.height, separator),
                value(q::heightAtEnd, poles[span.fromPole + 1].height, separator),
                value(q::groundRise, from.groundRise, separator),
                value(q::largestVerticalSag, span.largestVerticalSag, separator),
                value(q::clearance, span.clearance, separator),
                span.requiredClearance ? value(q::requiredClearance, *span.requiredClearance, separator)
                                       : ResultTable::numberItem(kNoFigure),
                ResultTable::textItem(passText(span.passes)),
            };
            // Comparing the optional with false is true only for a span that was checked and
            // failed. An unchecked span is not marked; `!span.passes` would mark exactly the
            // unchecked ones instead.
            if (span.passes == false) ResultTable::markFailing(row);
            table.rows << row;
        }
    return table;
}

// `section` counts from 0 and must be below route.sections.size(), as it is not checked. The
// columns vary with the section: three fixed ones, the wave return time, then one sag for each
// span, so a section of 3 spans has 3 + 1 + 3 = 7.
TableContent sectionStringingTable(const Route& route, std::size_t section, std::string_view separator) {
    const RouteSection& s = route.sections[section];
    TableContent table;
    namespace q = quantities;
    table.headers = columnHeaders({&q::temperature, &q::tension})
                    << columnHeader(quantityHeader(q::sag, std::string(kOfRulingSpan)));
    // A section without stringing keeps the three fixed headers and gets no rows. The return
    // time's header cannot be built here, since it needs the number of returns from the stringing
    // table.
    if (!s.stringing) return table;
    const SectionStringing& stringing = *s.stringing;
    table.headers << columnHeader(waveReturnTimeHeader(stringing.table.returns));
    for (const RouteSpan& span : s.spans)
        table.headers << columnHeader(
            quantityHeader(q::sag, polesText(route, span.fromPole, span.fromPole + 1).toStdString()));
    for (std::size_t r = 0; r < stringing.table.rows.size(); ++r) {
        const StringingRow& row = stringing.table.rows[r];
        QList<QStandardItem*> items = {value(q::temperature, row.temperature, separator),
                                       value(q::tension, row.tension, separator), value(q::sag, row.sag, separator),
                                       value(q::waveReturnTime, row.waveReturnTime, separator)};
        // spanSags runs parallel to the stringing rows, and its inner lists to the section's
        // spans. Both must keep that order, or a sag lands at the wrong temperature or under the
        // wrong poles.
        for (const double sag : stringing.spanSags[r]) items << value(q::sag, sag, separator);
        table.rows << items;
    }
    return table;
}

TableContent routeSummaryTable(const Route& route, std::string_view separator) {
    TableContent table;
    table.headers = {QString::fromUtf8("Итог трассы"), QString::fromUtf8("Значение")};
    const auto add = [&](const QString& what, const QString& shown) {
        table.rows << QList<QStandardItem*>{ResultTable::textItem(what), ResultTable::textItem(shown)};
    };
    const std::size_t poles = route.poles.poles.size();
    add(QString::fromUtf8("Опор"), QString::number(poles));
    // A line of poles in sequence has one span fewer than poles: 5 poles give 4 spans.
    add(QString::fromUtf8("Пролётов"), QString::number(poles - 1));
    add(QString::fromUtf8("Анкерных участков"), QString::number(route.sections.size()));

    QStringList ratings;
    for (std::size_t k = 0; k < route.sections.size(); ++k) {
        const RouteSection& s = route.sections[k];
        // Each section gives a numbered entry: its rating, or that no cable was found, or that the
        // calculation failed, for example "1: ошибка; 2: кабель не подобран". hasCable() is asked
        // first because the rating is read through choice.result, which must exist whenever it is
        // true.
        ratings << QString::fromUtf8("%1: ").arg(k + 1) +
                       (s.hasCable() ? quantityCell(quantities::rating, s.choice.result->rating, separator) +
                                           QString::fromUtf8(" кН")
                        : s.choice.result ? QString::fromUtf8("кабель не подобран")
                                          : QString::fromUtf8("ошибка"));
    }
    add(QString::fromUtf8("Номиналы участков"), ratings.join(QString::fromUtf8("; ")));

    if (route.governing) {
        add(QString::fromUtf8("Определяющий номинал"),
            QString::fromUtf8("%1 кН (участок %2)")
                .arg(quantityCell(quantities::rating, route.governing->rating, separator))
                .arg(route.governing->section + 1));
    } else {
        QStringList without;
        // The stored indices count from 0, so sections 0 and 2 are shown as "1; 3", the numbers
        // the sections table gives them.
        for (const std::size_t k : route.sectionsWithoutCable) without << QString::number(k + 1);
        add(QString::fromUtf8("Определяющий номинал"),
            QString::fromUtf8("нет: без кабеля участки ") + without.join(QString::fromUtf8("; ")));
    }

    // An empty failing list has two meanings, and this count separates them: "нет" is said only if
    // at least one span was checked, otherwise the row says that no check was made.
    const std::size_t checked = checkedSpanCount(route);
    QStringList failing;
    for (const std::size_t fromPole : route.failingSpans) failing << polesText(route, fromPole, fromPole + 1);
    add(QString::fromUtf8("Не проходят по габариту"),
        !failing.isEmpty() ? failing.join(QString::fromUtf8("; "))
        : checked > 0      ? QString::fromUtf8("нет")
                      : QString::fromUtf8("не проверялось: требуемый габарит не задан"));
    return table;
}

}  // namespace cablesel::ui
