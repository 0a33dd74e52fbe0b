/*
 * Writes the list of what the calculation method assumes and leaves out, choosing one of two lists
 * by the method the trace was calculated with. Each list joins its own items to a shared block
 * about the span and the strength check. The catalogue method's list takes a few numbers from the
 * trace, whereas the code method's is fixed wording with clause numbers from the engine's tables,
 * so a change in the engine's rules has to be followed here by hand.
 */
#include "report/AssumptionsSection.h"

#include "engine/Pue7Tables.h"
#include "report/HtmlText.h"

namespace cablesel::report {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }
// Gives the clause in brackets with a leading blank, so it is appended directly to a word and the
// full stop comes after it.
QString clause(std::string_view clause) { return text(" (п. ") + html(clause) + text(")"); }

// Items are inserted as markup, because they contain subscripts; a plain text from outside would
// have to go through html() first. Each %1 is filled once, so a percent sign inside an item stays
// as it is.
QString listHtml(const QStringList& items) {
    QString list = QStringLiteral("<ul>\n");
    for (const QString& item : items) list += QStringLiteral("<li>%1</li>\n").arg(item);
    return list + QStringLiteral("</ul>\n");
}

// What both methods share: the span, the state equation and the check.
QStringList commonAssumptions() {
    // These items must hold for both methods, as either list includes them. Anything that depends
    // on the load cases or on the climate tables belongs in the method's own list.
    return {
        text("Кабель в пролёте — парабола, точки подвеса на одной высоте; уравнение состояния решается от "
             "монтажного состояния при +20 °C без ветра и гололёда."),
        text("С допустимой нагрузкой кабеля сравнивается горизонтальная составляющая тяжения (растягивающая "
             "нагрузка H режима «ветер и гололёд»), умноженная на коэффициент выбора k типа кабеля; вертикальная "
             "составляющая от веса пролёта в сравнение не входит."),
        text("Проверяется только допустимая растягивающая нагрузка кабеля; опоры, арматура и габариты в выбор "
             "кабеля не входят."),
    };
}

QStringList catalogueAssumptions(const ReportData& data, const ReportNumbers& numbers) {
    const ClimateCoefficients& climate = data.trace.climate;
    // The share of the wind pressure is read from the trace step, so the sentence follows the
    // value used: a share of 0.25 is printed as 0.25 × W0.
    const double share = data.trace.climateSteps.icingWindPressure.share;
    QStringList items = {
        text("Таблицы климатических коэффициентов ступенчатые, без интерполяции: берётся значение ступени, "
             "в которую попадает ключ."),
        text("Коэффициент K<sub>d</sub> постоянный, ") + numbers.general(climate.iceDiameterFactor) +
            text(", для любого кабеля и любой высоты; C<sub>x</sub> постоянный, ") +
            numbers.general(climate.dragCoefficient) + text("."),
        text("Оба режима с ветром, в том числе «максимальный ветер без гололёда», считаются на диаметр кабеля с "
             "гололёдом при давлении ") +
            numbers.general(share) +
            text(" × W<sub>0</sub>; режима с полным нормативным давлением W<sub>0</sub> методика не содержит."),
        text("Нагрузки нормативные: коэффициенты надёжности, региональные, по нагрузке и условий работы не "
             "применяются."),
        text("Температуры режимов постоянные: −5 °C при гололёде и ветре, +5, +50 и −50 °C."),
    };
    return items + commonAssumptions();
}

// Needs no report data: limits such as the quarter of W0 and the 25 m height are written into the
// sentences, and just the clause numbers come from constants.
QStringList codeAssumptions() {
    QStringList items = {
        text("Нормативное ветровое давление W<sub>0</sub> по ветровому району") + clause(kWindPressureClause) +
            text(", толщина стенки гололёда b<sub>э</sub> по гололёдному району") + clause(kIceThicknessClause) +
            text("."),
        text("Давление ветра при гололёде W<sub>г</sub> — четверть W<sub>0</sub>, не ниже предела класса "
             "напряжения") +
            clause(kIcingWindPressureClause) + text("."),
        text("K<sub>w</sub> по приведённой высоте и типу местности") + clause(kHeightWindFactorClause) +
            text("; K<sub>i</sub> и K<sub>d</sub> по высоте и диаметру только выше 25 м, не выше — равны 1") +
            clause(kIceFactorsClause) + text("."),
        text("α<sub>w</sub> по давлению режима, K<sub>l</sub> по пролёту, C<sub>x</sub> по диаметру и гололёду") +
            clause(kWindNonUniformityClause) +
            text("; режим «максимальный ветер без гололёда» — полное давление "
                 "W<sub>0</sub> на кабель без гололёда."),
        text("Температура режимов с гололёдом и ветром задана проектировщиком") + clause(kCaseTemperatureClause) +
            text("."),
        text("Расчётные нагрузки с коэффициентами γ<sub>nw</sub>, γ<sub>p</sub>, γ<sub>f</sub> и γ<sub>d</sub>") +
            clause(kDesignLoadClause) + text("; собственный вес — без множителя."),
        text("Таблицы интерполируются линейно между узлами, за крайними узлами берётся крайнее значение."),
    };
    // The shared items go before the closing one, so the list ends with what is not taken into
    // account.
    items += commonAssumptions();
    items << text(
        "Не учитываются: карты климатического районирования и особые районы (район, γ<sub>p</sub> и "
        "температуры задаёт проектировщик), пляска проводов, вибрация и гасители, расчёт опор.");
    return items;
}

}  // namespace

ReportSection assumptionsSection(const ReportData& data, const ReportNumbers& numbers) {
    // The method is taken from the calculated climate. Anything other than the code's method is
    // described as the catalogue method, so a third method would need its own branch in both
    // places below.
    const bool byCode = data.trace.climate.method == CalculationMethod::pue7;
    ReportSection section{text("Допущения методики"), {}};
    section.body = paragraph(byCode ? text("Расчёт по ПУЭ-7, глава 2.5, в объёме, реализованном в программе:")
                                    : text("Расчёт по методике каталога изготовителя (упрощённой):"));
    section.body += listHtml(byCode ? codeAssumptions() : catalogueAssumptions(data, numbers));
    return section;
}

}  // namespace cablesel::report
