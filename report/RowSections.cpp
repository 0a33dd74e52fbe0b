/*
 * Turns a finished calculation trace into HTML that shows how each catalogue row was checked.
 * rowsSection wraps the result of rowsHtml as a titled section; rowsHtml writes the introduction
 * and the formulas, then calls rowHtml for each traced row, which joins the catalogue values,
 * loads, load cases and closing sentences. Most figures are read from the trace; the support
 * tension, its share of the permissible load and the factors between normative and design loads
 * are worked out here. A trace needs at least one row, and a row at least one load case, because
 * the first of each is read without a check.
 */
#include <algorithm>
#include <span>

#include "analysis/RowEvaluation.h"
#include "engine/CableCatalogue.h"
#include "engine/CableSelection.h"
#include "engine/CableType.h"
#include "engine/CalculationMethod.h"
#include "engine/ResultField.h"
#include "report/CalculationSections.h"
#include "report/HtmlText.h"
#include "report/QuantityHtml.h"

namespace cablesel::report {
namespace {

// The literals passed here are already markup: they carry sub tags and write "<" as an entity, so
// they are joined as they stand. Names that come from definitions go through html() instead.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// The load cases of a row in tables of this many columns, side by side.
constexpr std::size_t kCasesPerTable = 3;

// A case has its column named by the heading of its sag field, so the name comes from the result
// field definitions and is not repeated here.
QString caseHeading(const LoadCaseTrace& c) { return html(resultFieldDefinition(c.loads.sagField).heading); }

// Reports the branch recorded in the trace rather than testing D again, so the text tells which
// formula was really used. The "<" must stay an entity, since the cell is put into the table as
// markup.
QString branchText(CubicBranch branch) {
    return branch == CubicBranch::cardano ? text("Кардано (D ≥ 0)") : text("Виет (D &lt; 0)");
}

// One line of the load-case table: a name, then a value per case.
struct CaseLine {
    // Markup, not plain text: "S<sub>t</sub>" is put into the cell unescaped.
    const char* name;
    // A plain function pointer, so the lambdas in the table below can't capture anything; a value
    // has to come from the case and the number formatter alone.
    QString (*value)(const LoadCaseTrace&, const ReportNumbers&);
};

// The exact value, and after it what the window shows.
QString exactAndShown(double value, const ReportNumbers& n) {
    // Both forms are made from the same double, so the reader can match the full value in the
    // working with the rounded one in the window.
    return n.exact(value) + text(" (") + n.shown(value) + text(")");
}

// The order here is the order of the table's rows from top to bottom, and it follows the
// calculation: loads, stressless length, coefficients of the cubic, its branch, then sag and
// tension. A new entry appears in the table of every load case without any other change.
const CaseLine kCaseLines[] = {
    {"t, °C", [](const LoadCaseTrace& c, const ReportNumbers& n) { return n.exact(c.loads.temperature); }},
    {"Вертикальная, Н/м", [](const LoadCaseTrace& c, const ReportNumbers& n) { return n.exact(c.loads.verticalLoad); }},
    {"Ветровая, Н/м", [](const LoadCaseTrace& c, const ReportNumbers& n) { return n.exact(c.loads.horizontalLoad); }},
    {"W, Н/м", [](const LoadCaseTrace& c, const ReportNumbers& n) { return n.exact(c.loads.runningLoad); }},
    {"S<sub>t</sub>, м",
     [](const LoadCaseTrace& c, const ReportNumbers& n) { return n.exact(c.cubic.unstressedLength); }},
    {"p, м²", [](const LoadCaseTrace& c, const ReportNumbers& n) { return n.exact(c.cubic.p); }},
    {"q, м³", [](const LoadCaseTrace& c, const ReportNumbers& n) { return n.exact(c.cubic.q); }},
    {"D", [](const LoadCaseTrace& c, const ReportNumbers& n) { return n.exact(c.cubic.discriminant); }},
    {"Формула", [](const LoadCaseTrace& c, const ReportNumbers&) { return branchText(c.cubic.branch); }},
    {"f, м (показано)", [](const LoadCaseTrace& c, const ReportNumbers& n) { return exactAndShown(c.answer.sag, n); }},
    {"H, кН (показано)",
     [](const LoadCaseTrace& c, const ReportNumbers& n) { return exactAndShown(c.answer.tension, n); }},
};

// Lays the cases out as columns and kCaseLines as rows. The head starts with one caption cell and
// each row with its name, so both have one cell more than there are cases: three cases give four
// columns.
QString caseTable(std::span<const LoadCaseTrace> cases, const ReportNumbers& numbers) {
    QStringList head{text("Нагрузки и режим")};
    for (const LoadCaseTrace& c : cases) head << caseHeading(c);
    QList<QStringList> rows;
    for (const CaseLine& line : kCaseLines) {
        QStringList row{text(line.name)};
        for (const LoadCaseTrace& c : cases) row << line.value(c, numbers);
        rows << row;
    }
    return tableHtml(head, rows, QStringLiteral("cases"));
}

// Headings and values are matched by position only, seven of each; a column added to one list has
// to be added at the same place in the other.
QString catalogueTable(const RowTrace& row, const ReportNumbers& n) {
    const CatalogueRow& r = row.row;
    return tableHtml(
        {text("Номинал, кН"), text("Диаметр, мм"), text("Модуль упругости E, кН/мм²"), text("Масса, кг/км"),
         text("Сечение A, мм²"), text("ТКЛР α, 1/°C"), headHtml(quantities::permissibleLoad)},
        {{n.exact(r.ratedLoad), n.exact(r.diameter), n.exact(r.elasticModulus), n.exact(r.massPerKm),
          n.exact(r.crossSection), n.exact(r.thermalExpansion), n.exact(r.maxPermissibleLoad)}},
        QStringLiteral("catalogue"));
}

// Under the code's method: the row's own coefficients, and each load before
// and after its factors.
QString codeLoadsTable(const RowTrace& row, const ReportNumbers& n) {
    const RowLoads& l = row.loads;
    const RowCoefficients& c = l.coefficients;
    const InstallationState& s = row.installation;
    // The multiplier is recovered from the two loads instead of being read from the trace: 10 N/m
    // normative and 16 N/m design give 1.6. A zero normative load, as with no ice, has no such
    // ratio, so a dash stands there instead of a division by zero.
    const auto factor = [&](double normative, double design) {
        return normative != 0 ? n.exact(design / normative) : text("—");
    };
    // Two separate lists share this table: coefficients and loads in the left pair of columns, the
    // installation state in the right pair. The left list is one longer, so its last row is filled
    // out with two empty cells to keep four columns.
    QString body =
        tableHtml({text("Коэффициенты строки"), text("Значение"), text("Монтажное состояние (+20 °C)"), text("Точно")},
                  {
                      {text("C<sub>x</sub> кабеля без гололёда (п. 2.5.52)"), n.exact(c.dragCoefficient),
                       text("Жёсткость EA, Н"), n.exact(row.axialStiffness)},
                      {text("C<sub>x</sub> кабеля с гололёдом (п. 2.5.52)"), n.exact(c.icedDragCoefficient),
                       text("Монтажное натяжение H<sub>0</sub>, Н"), n.exact(s.installationTension)},
                      {text("K<sub>d</sub> (п. 2.5.49, табл. 2.5.4)"), n.exact(c.iceDiameterFactor),
                       text("Длина в пролёте S<sub>0</sub>, м"), n.exact(s.installedLength)},
                      {text("Стенка гололёда b = K<sub>i</sub> · K<sub>d</sub> · b<sub>э</sub>, мм"),
                       n.exact(l.iceWall), text("Длина без натяжения S<sub>u</sub>, м"), n.exact(s.unstressedLength)},
                      {text("Собственный вес w, Н/м"), n.exact(l.ownWeight), {}, {}},
                  },
                  QStringLiteral("loads"));
    body += tableHtml(
        {text("Нагрузка на метр кабеля"), text("Нормативная, Н/м"), text("Множитель"), text("Расчётная, Н/м")},
        {
            {text("Вес гололёда P<sub>г</sub> (п. 2.5.49)"), n.exact(l.normativeIceWeight),
             factor(l.normativeIceWeight, l.iceWeight), n.exact(l.iceWeight)},
            {text("Ветер на кабель с гололёдом P<sub>wг</sub> (п. 2.5.52)"), n.exact(l.normativeWindLoad),
             factor(l.normativeWindLoad, l.windLoad), n.exact(l.windLoad)},
            {text("Ветер на кабель без гололёда P<sub>w</sub> (п. 2.5.52)"), n.exact(l.normativeBareWindLoad),
             factor(l.normativeBareWindLoad, l.bareWindLoad), n.exact(l.bareWindLoad)},
        },
        QStringLiteral("loads"));
    return body;
}

// Counterpart of codeLoadsTable for the other method: a single value per load, with no normative
// and design columns, beside the same installation state.
QString loadsTable(const RowTrace& row, const ReportNumbers& n) {
    const RowLoads& l = row.loads;
    const InstallationState& s = row.installation;
    return tableHtml(
        {text("Нагрузки на метр кабеля"), text("Точно"), text("Монтажное состояние (+20 °C)"), text("Точно")},
        {
            {text("Собственный вес w, Н/м"), n.exact(l.ownWeight), text("Жёсткость EA, Н"),
             n.exact(row.axialStiffness)},
            {text("Стенка гололёда c, мм"), n.exact(l.iceWall), text("Монтажное натяжение H<sub>0</sub>, Н"),
             n.exact(s.installationTension)},
            {text("Диаметр с гололёдом, м"), n.exact(l.icedDiameter), text("Длина в пролёте S<sub>0</sub>, м"),
             n.exact(s.installedLength)},
            {text("Вес гололёда, Н/м"), n.exact(l.iceWeight), text("Длина без натяжения S<sub>u</sub>, м"),
             n.exact(s.unstressedLength)},
            {text("Ветровая нагрузка, Н/м"), n.exact(l.windLoad), {}, {}},
        },
        QStringLiteral("loads"));
}

// The factor of each cable type, as the maker's method sets it: types
// with the same factor together ("0,95 для ZV-1, ZV-2, QR-2; 1 для QR-1").
QString selectionFactorRule(const ReportNumbers& n) {
    // A list of pairs rather than a map, so that the factors come out in the order in which
    // kCableTypes first mentions them, not sorted by value.
    QList<std::pair<double, QStringList>> factors;
    for (const CableTypeDefinition& type : kCableTypes) {
        // Exact comparison of doubles: types are grouped only if their factors are the very same
        // value, and a factor that differs in its last bit would get an entry of its own.
        auto same = std::find_if(factors.begin(), factors.end(),
                                 [&](const auto& factor) { return factor.first == type.selectionFactor; });
        // The iterator has to be taken from insert(), since the list may move its storage as it
        // grows and the old end iterator no longer serves.
        if (same == factors.end()) same = factors.insert(factors.end(), {type.selectionFactor, {}});
        same->second << html(type.name);
    }
    QStringList parts;
    for (const auto& [factor, names] : factors) parts << n.general(factor) + text(" для ") + names.join(text(", "));
    return text("по методике изготовителя: ") + parts.join(text("; "));
}

// The tension at the supports in the case of wind and ice: the horizontal
// tension with half the span under the case's running load, wind included.
QString supportTensionText(const RowTrace& row, const CalculationTrace& trace, const ReportNumbers& n) {
    // The sentence below names this case "wind and ice", so that case must stay first in
    // row.cases.
    const LoadCaseTrace& first = row.cases.front();
    const double span = trace.request.span;
    // The printed formula divides by 2000: half the span, and 1000 to bring newtons to the
    // kilonewtons of the tension. With H = 3 kN, W = 80 N/m and L = 100 m the vertical part is 80
    // · 100 / 2000 = 4 kN, and the support carries √(9 + 16) = 5 kN.
    const double support = supportTensionOf(first.answer.tension, first.loads.runningLoad, span);
    // The formula is spelt out by hand while the result comes from supportTensionOf, so the two
    // have to be changed together. The percentage sets the support tension against the permissible
    // load without the selection factor, unlike the design tension in decisionText.
    return html(quantities::supportTension.name) + u' ' + symbolHtml(quantities::supportTension) +
           text(" = √(H<sub>1</sub>² + (W<sub>1</sub> · L / 2000)²) = √(") + n.exact(first.answer.tension) +
           text("² + (") + n.exact(first.loads.runningLoad) + text(" · ") + n.exact(span) + text(" / 2000)²) = ") +
           exactAndShown(support, n) +
           text(
               " кН, где W<sub>1</sub> — результирующая нагрузка режима «ветер и гололёд» (собственный вес, "
               "гололёд и ветер), Н/м; без коэффициента выбора: ") +
           n.exact(percentOf(support, row.row.maxPermissibleLoad)) + text(" % допустимой нагрузки ") +
           n.exact(row.row.maxPermissibleLoad) + text(" кН.");
}

// Puts into words the decision stored in the row and does not compare the loads again; the signs
// "<", "≥" and "≤" in each sentence have to agree with the conditions under which that decision
// was made.
QString decisionText(const RowTrace& row, const ReportNumbers& n) {
    const QString design = n.exact(row.designTension);
    const QString own = n.exact(row.row.maxPermissibleLoad);
    const QString strongest = n.exact(row.strongestLimit);
    switch (row.decision) {
        case RowDecision::chosen:
            return design + text(" &lt; ") + own + text(" (допустимая нагрузка этого кабеля): кабель выбран.");
        case RowDecision::noCableFits:
            return design + text(" &gt; ") + strongest +
                   text(" (допустимая нагрузка самого прочного кабеля группы): ") +
                   text("подобрать кабель невозможно.");
        // Where this cable's own limit equals the strongest one, both inequalities hold only at
        // equality: a design tension of 10 kN against limits of 10 and 10 kN.
        case RowDecision::strongestReached:
            return design + text(" ≥ ") + own + text(", но это самый прочный кабель группы, и ") + design +
                   text(" ≤ ") + strongest + text(": поиск останавливается на нём.");
        case RowDecision::nextStronger:
            return design + text(" ≥ ") + own + text(" (допустимая нагрузка этого кабеля): кабель не проходит, ") +
                   text("проверяется следующий номинал.");
    }
    // The switch has no default, which lets the compiler point out a decision added later without
    // a sentence; a value outside the enumerators gives an empty string.
    return {};
}

// Each row on a page of its own, its tables together.
QString rowHtml(const RowTrace& row, int number, const CalculationTrace& trace, const ReportNumbers& n,
                RowPages pages) {
    // The first row stays on the page of the introduction; the break goes before the second and
    // later rows, and only if the caller asked for separate pages.
    const QString breakBefore = number > 1 && pages == RowPages::ofTheirOwn
                                    ? QStringLiteral(" style=\"page-break-before: always\"")
                                    : QString();
    // The outer arg() takes both strings in one call, so they are put in together and a "%" in the
    // heading could not be taken for a placeholder.
    QString body = QStringLiteral("<h3%1>%2</h3>\n")
                       .arg(breakBefore, text("%1. Кабель на %2 кН: строка %3 каталога")
                                             .arg(number)
                                             .arg(n.general(row.row.ratedLoad))
                                             .arg(catalogueLineOf(row.slot, trace.request.cableType)));
    body += catalogueTable(row, n);
    body += trace.climate.method == CalculationMethod::pue7 ? codeLoadsTable(row, n) : loadsTable(row, n);
    const std::span<const LoadCaseTrace> cases(row.cases);
    // Cuts the cases into tables of at most three: seven cases give tables of 3, 3 and 1. The
    // min() is needed because subspan() must not reach past the end of the cases.
    for (std::size_t first = 0; first < cases.size(); first += kCasesPerTable)
        body += caseTable(cases.subspan(first, std::min(kCasesPerTable, cases.size() - first)), n);
    const CatalogueRow& r = row.row;
    // Modulus in kN/mm² times section in mm² is already kN, so the stiffness term is taken from
    // the permissible load without conversion. The result is the stored one; only the terms are
    // written out.
    body += paragraph(html(quantities::longTermLoad.name) + u' ' + symbolHtml(quantities::longTermLoad) + text(" = ") +
                      symbolHtml(quantities::permissibleLoad) + text(" − ") +
                      n.general(static_cast<double>(kLongTermStiffnessShare)) + text(" · E · A = ") +
                      n.exact(r.maxPermissibleLoad) + text(" − ") +
                      n.general(static_cast<double>(kLongTermStiffnessShare)) + text(" · ") +
                      n.exact(r.elasticModulus) + text(" · ") + n.exact(r.crossSection) + text(" = ") +
                      exactAndShown(row.longTermLoad, n) + text(" кН."));
    // The factor is applied to the tension of the first case, wind and ice: 0.95 and 10 kN give a
    // design tension of 9.5 kN, the figure decisionText then sets against the limits.
    body += paragraph(
        html(quantities::designTension.name) + u' ' + symbolHtml(quantities::designTension) + text(" = k · ") +
        symbolHtml(quantities::maxTension) + text(" = ") + n.general(row.selectionFactor) + text(" · ") +
        n.exact(row.cases.front().answer.tension) + text(" = ") + n.exact(row.designTension) +
        text(" кН, где H<sub>1</sub> — растягивающая нагрузка режима ") +
        text("«ветер и гололёд», k — коэффициент выбора типа ") +
        html(cableTypeDefinition(trace.request.cableType).name) + text(" (") + selectionFactorRule(n) + text(")."));
    body += paragraph(supportTensionText(row, trace, n));
    body += paragraph(decisionText(row, n), QStringLiteral("decision"));
    return body;
}

}  // namespace

ReportSection rowsSection(const ReportData& data, const ReportNumbers& numbers) {
    return {text("Расчёт по строкам каталога"), rowsHtml(data.trace, numbers, RowPages::ofTheirOwn), true};
}

// The strongest cable and its limit are read from the first row and stated once for the whole
// group, so the rows of a trace are taken to belong to one group.
QString rowsHtml(const CalculationTrace& trace, const ReportNumbers& numbers, RowPages pages) {
    const RowTrace& first = trace.rows.front();
    QString body = paragraph(
        text("Тип кабеля ") + html(cableTypeDefinition(trace.request.cableType).name) + text(", число волокон ") +
        QString::number(trace.request.fibreCount) + text(", группа волокон ") +
        QString::number(trace.request.fibreGroup) + text(". Кабели группы проверяются от слабого к прочному; самый ") +
        text("прочный кабель группы — в строке ") +
        QString::number(catalogueLineOf(first.strongestSlot, trace.request.cableType)) +
        text(" каталога, его допустимая нагрузка ") + numbers.exact(first.strongestLimit) + text(" кН."));
    // These are fixed strings, not derived from the calculation: a changed load formula has to be
    // changed here as well.
    if (trace.climate.method == CalculationMethod::pue7)
        body += paragraph(
            text("По ПУЭ-7: P<sub>г</sub> = π · b · (d + b) · 0,9 · 9,8 · 10<sup>−3</sup>; P<sub>w</sub> = "
                 "α<sub>w</sub>(W<sub>0</sub>) · K<sub>l</sub> · K<sub>w</sub> · C<sub>x</sub> · W<sub>0</sub> · d · "
                 "10<sup>−3</sup>; P<sub>wг</sub> = α<sub>w</sub>(W<sub>г</sub>) · K<sub>l</sub> · K<sub>w</sub> · 1,2 "
                 "· W<sub>г</sub> · (d + 2b) · 10<sup>−3</sup>. Расчётный ветер — нормативный × γ<sub>nw</sub> · "
                 "γ<sub>p</sub> · γ<sub>f</sub>, расчётный гололёд — × γ<sub>nw</sub> · γ<sub>p</sub> · "
                 "γ<sub>f</sub> · γ<sub>d</sub>; собственный вес без множителя. Режим «ветер без гололёда» — "
                 "полное давление на кабель без гололёда. В таблицах режимов нагрузки расчётные."),
            QStringLiteral("note"));
    // Sizes in mm become metres through 0.001. A wall of 10 mm on a 12 mm cable gives a diameter
    // of (20 + 12) · 0.001 = 0.032 m and an ice weight of 3.14 · 10 · 22 · 0.9 · 9.8 · 0.001,
    // about 6.09 N/m.
    const QString catalogueLoads = text(
        "Для каждого кабеля: w = 9,8 · масса / 1000; c = K<sub>i</sub> · K<sub>d</sub> · b; диаметр с "
        "гололёдом (2c + d) · 0,001; вес гололёда 3,14 · c · (c + d) · 0,9 · 9,8 · 0,001; ветровая нагрузка "
        "α<sub>w</sub> · K<sub>l</sub> · K<sub>w</sub> · C<sub>x</sub> · W<sub>г</sub> · диаметр с гололёдом. ");
    // Shared by both methods, which differ in their loads but not in this part. For a positive
    // load q is negative, so the cubic has exactly one positive root whatever the sign of p, and
    // the sag is unambiguous. EA and the installation tension are in N, while the final tension is
    // divided by 1000 to give kN.
    const QString mechanics = text(
        "Монтажное состояние при +20 °C: EA = E · A · 1000; H<sub>0</sub> = w · L² / (8 f<sub>0</sub>); "
        "S<sub>0</sub> = L + 8 f<sub>0</sub>² / (3L); S<sub>u</sub> = S<sub>0</sub> / (1 + H<sub>0</sub> / EA). "
        "В каждом режиме: S<sub>t</sub> = S<sub>u</sub> · (1 + α (t − 20)); p = 3/8 · (L² − L · S<sub>t</sub>); "
        "q = −3 W L³ S<sub>t</sub> / (64 EA); D = (p/3)³ + (q/2)². Стрела провиса f — положительный корень "
        "уравнения f³ + p · f + q = 0 (при D ≥ 0 по формуле Кардано, при D &lt; 0 по формуле Виета), натяжение "
        "H = W L² / (8 f) / 1000. Расчётное натяжение — доля натяжения режима «ветер и гололёд», которую "
        "сравнивают с допустимой нагрузкой кабеля.");
    // Under the code's method the ice and wind formulas already stand in the note above, so only
    // the cable's own weight is added before the common mechanics.
    body += paragraph(
        (trace.climate.method == CalculationMethod::pue7 ? text("Для каждого кабеля: w = 9,8 · масса / 1000. ")
                                                         : catalogueLoads) +
            mechanics,
        QStringLiteral("note"));
    // Counts the rows as checked, from 1, and is not the catalogue line, which the heading gives
    // separately. rowHtml also uses it to leave out the page break before the first row.
    int number = 1;
    for (const RowTrace& row : trace.rows) body += rowHtml(row, number++, trace, numbers, pages);
    return body;
}

}  // namespace cablesel::report
