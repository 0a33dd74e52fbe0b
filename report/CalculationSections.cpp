/*
 * Builds the report's header and the sections on inputs, climate, result and notes from a finished
 * calculation and its trace. Each climate coefficient is shown with its value and its origin: a
 * table of member pointers pairs the value with the step that recorded the lookup, and a function
 * words that step. The two calculation methods have separate tables and wording, chosen by the
 * method stored in the trace. Exact values are printed wherever the program calculated on with
 * them, next to the cut ones where the window shows those.
 */
#include "report/CalculationSections.h"

#include <QDateTime>

#include "design/ShippedCatalogues.h"
#include "engine/CalculationMethod.h"
#include "engine/InputField.h"
#include "engine/ProgramNotes.h"
#include "engine/ResultField.h"
#include "engine/TerrainKind.h"
#include "report/HtmlText.h"

namespace cablesel::report {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// A text as typed, between quotes so that its blanks show.
QString asTyped(std::string_view typed) { return QStringLiteral("«<span class=\"typed\">%1</span>»").arg(html(typed)); }

// The terrain types of the wind tables.
QString terrainText(TerrainKind terrain) {
    // The search comes first so that a value outside the list is answered in words and never used
    // as an index. A listed terrain must have a value from 1 to 3, as the letter is taken at value
    // − 1: value 2 gives B.
    for (const TerrainDefinition& definition : kTerrains) {
        if (definition.kind != terrain) continue;
        const char* letters[] = {"A", "B", "C"};
        return QStringLiteral("%1 (%2)").arg(QLatin1String(letters[static_cast<int>(terrain) - 1]),
                                             html(definition.name));
    }
    return text("не из списка");
}

// "до 50 включительно", "свыше 50 до 100 включительно", "свыше 150".
QString stepText(const CoefficientStep& step, const ReportNumbers& numbers, const QString& unit) {
    // A missing step is a result of its own, with coefficient 0, and must be told apart from a
    // step without limits, which fits any key. The unit follows each number and brings its own
    // leading blank: limits 50 and 100 with \" м\" read as over 50 m up to 100 m inclusive.
    if (!step.found) return text("нет в таблице: коэффициент равен 0");
    QStringList parts;
    if (step.above) parts << text("свыше ") + numbers.general(*step.above) + unit;
    if (step.upTo) parts << text("до ") + numbers.general(*step.upTo) + unit + text(" включительно");
    if (parts.isEmpty()) return text("при любом значении");
    return parts.join(QLatin1Char(' '));
}

// One line of the catalogue method's climate table. The step pointer has two uses: it fetches the
// recorded lookup and, by comparison, tells sourceText() which coefficient it is wording.
struct ClimateRow {
    const char* name;
    double ClimateCoefficients::*value;
    CoefficientStep ClimateTrace::*step;
};

// In the order they are derived.
const ClimateRow kClimateRows[] = {
    {"Нормативное ветровое давление W<sub>0</sub>, Па", &ClimateCoefficients::windPressure,
     &ClimateTrace::windPressure},
    {"Ветровое давление при гололёде W<sub>г</sub>, Па", &ClimateCoefficients::icingWindPressure,
     &ClimateTrace::icingWindPressure},
    {"Коэффициент неравномерности ветрового давления α<sub>w</sub>", &ClimateCoefficients::windNonUniformity,
     &ClimateTrace::windNonUniformity},
    {"Коэффициент влияния длины пролёта K<sub>l</sub>", &ClimateCoefficients::spanFactor, &ClimateTrace::spanFactor},
    {"Коэффициент изменения ветрового давления по высоте K<sub>w</sub>", &ClimateCoefficients::heightWindFactor,
     &ClimateTrace::heightWindFactor},
    {"Коэффициент лобового сопротивления C<sub>x</sub>", &ClimateCoefficients::dragCoefficient,
     &ClimateTrace::dragCoefficient},
    {"Нормативная толщина стенки гололёда b, мм", &ClimateCoefficients::iceThickness, &ClimateTrace::iceThickness},
    {"Коэффициент изменения толщины гололёда по высоте K<sub>i</sub>", &ClimateCoefficients::iceHeightFactor,
     &ClimateTrace::iceHeightFactor},
    {"Коэффициент изменения толщины гололёда по диаметру K<sub>d</sub>", &ClimateCoefficients::iceDiameterFactor,
     &ClimateTrace::iceDiameterFactor},
};

// Where the coefficient came from, in words.
QString sourceText(const ClimateRow& row, const CalculationTrace& trace, const ReportNumbers& numbers) {
    // The row names the members and the trace supplies the object, so the same static table serves
    // any trace.
    const CoefficientStep& step = trace.climateSteps.*row.step;
    const DesignRequest& request = trace.request;
    // Two coefficients are looked up by the reduced height and share this wording. The height is
    // calculated, so it is cut to two decimals here; the exact one stands above the table.
    const auto heightStep = [&] {
        return text("по приведённой высоте ") + numbers.shown(step.key) + text(" м: ") +
               stepText(step, numbers, text(" м"));
    };
    // A region is a number picked from a list, not a range, so a found step has no limits to
    // print. stepText() is called just for the missing region, where it uses no unit.
    if (row.step == &ClimateTrace::windPressure)
        return text("ветровой район ") + QString::number(request.windRegion) + text(": ") +
               (step.found ? text("значение района") : stepText(step, numbers, {}));
    if (row.step == &ClimateTrace::iceThickness)
        return text("гололёдный район ") + QString::number(request.icingRegion) + text(": ") +
               (step.found ? text("значение района") : stepText(step, numbers, {}));
    // Here the key is the pressure W0 itself. A share of 0.25 and a W0 of 500 give 0.25 × W0 =
    // 0.25 × 500; the product, 125, is already in the value column.
    if (row.step == &ClimateTrace::icingWindPressure)
        return numbers.general(step.share) + text(" × W<sub>0</sub> = ") + numbers.general(step.share) + text(" × ") +
               numbers.exact(step.key);
    if (row.step == &ClimateTrace::windNonUniformity)
        return text("по давлению при гололёде ") + numbers.exact(step.key) + text(" Па: ") +
               stepText(step, numbers, text(" Па"));
    if (row.step == &ClimateTrace::spanFactor)
        return text("по пролёту ") + numbers.exact(step.key) + text(" м: ") + stepText(step, numbers, text(" м"));
    if (row.step == &ClimateTrace::heightWindFactor)
        return heightStep() + text("; тип местности ") + terrainText(request.terrain);
    if (row.step == &ClimateTrace::iceHeightFactor) return heightStep();
    // What remains is the drag coefficient and the ice factor by diameter, which this method keeps
    // constant. A row added to the table without a branch above would be called constant too.
    return text("постоянный");
}

bool byCode(const CalculationTrace& trace) { return trace.climate.method == CalculationMethod::pue7; }

// Under the code's method: the clause, and the nodes the value lies between.
QString nodesText(const CoefficientStep& step, const CodeStep& code, const ReportNumbers& numbers,
                  const QString& keyName, const QString& unit) {
    // Says how a value was interpolated. With nodes 20 → 1 and 40 → 2, a key of 30 is reported as
    // lying between the two. A key of 40 with both nodes at 40 is reported as on the node, and a
    // key of 60 with 40 as its lower node as beyond the table.
    QString where = keyName + text(" ") + numbers.exact(step.key) + unit + text(": ");
    // The order of the tests matters: a missing value and one set by rule must be caught before
    // the nodes are looked at, since neither came from interpolation.
    if (!step.found) {
        where += text("нет в таблице: коэффициент равен 0");
    } else if (step.source == CoefficientSource::byRule) {
        where += text("не выше 25 м — равен 1");
    } else if (code.lowerNode && code.upperNode && code.lowerNode->key != code.upperNode->key) {
        where += text("между узлами ") + numbers.general(code.lowerNode->key) + unit + text(" → ") +
                 numbers.general(code.lowerNode->value) + text(" и ") + numbers.general(code.upperNode->key) + unit +
                 text(" → ") + numbers.general(code.upperNode->value) + text(", линейно");
    } else if (code.lowerNode) {
        // Reached when both nodes have the same key or just the lower one is set. Exact comparison
        // is enough: a key that differs at all from the single node was not found on it, and the
        // edge value was taken.
        const bool onNode = code.lowerNode->key == step.key;
        where += (onNode ? text("узел ") : text("вне таблицы, крайний узел ")) + numbers.general(code.lowerNode->key) +
                 unit + text(" → ") + numbers.general(code.lowerNode->value);
    }
    return where + text(" (п. ") + html(code.clause) + text(")");
}

// The same pairing as for the catalogue method, with a fourth pointer to what the code's method
// records besides: the clause, the nodes and a possible lower limit.
struct CodeClimateRow {
    const char* name;
    double ClimateCoefficients::*value;
    CoefficientStep ClimateTrace::*step;
    CodeStep CodeClimateSteps::*code;
};

// The wind non-uniformity stands here twice, once for each wind pressure, because it is looked up
// by pressure and the two cases differ. Coefficients that depend on the cable's diameter have no
// single value and are left to the note under the table.
const CodeClimateRow kCodeClimateRows[] = {
    {"Нормативное ветровое давление W<sub>0</sub>, Па", &ClimateCoefficients::windPressure, &ClimateTrace::windPressure,
     &CodeClimateSteps::windPressure},
    {"Ветровое давление при гололёде W<sub>г</sub>, Па", &ClimateCoefficients::icingWindPressure,
     &ClimateTrace::icingWindPressure, &CodeClimateSteps::icingWindPressure},
    {"Коэффициент α<sub>w</sub> при W<sub>0</sub> (ветер без гололёда)", &ClimateCoefficients::windNonUniformity,
     &ClimateTrace::windNonUniformity, &CodeClimateSteps::windNonUniformity},
    {"Коэффициент α<sub>w</sub> при W<sub>г</sub> (ветер с гололёдом)", &ClimateCoefficients::icingWindNonUniformity,
     &ClimateTrace::icingWindNonUniformity, &CodeClimateSteps::icingWindNonUniformity},
    {"Коэффициент влияния длины пролёта K<sub>l</sub>", &ClimateCoefficients::spanFactor, &ClimateTrace::spanFactor,
     &CodeClimateSteps::spanFactor},
    {"Коэффициент изменения ветрового давления по высоте K<sub>w</sub>", &ClimateCoefficients::heightWindFactor,
     &ClimateTrace::heightWindFactor, &CodeClimateSteps::heightWindFactor},
    {"Нормативная толщина стенки гололёда b<sub>э</sub>, мм", &ClimateCoefficients::iceThickness,
     &ClimateTrace::iceThickness, &CodeClimateSteps::iceThickness},
    {"Коэффициент изменения толщины гололёда по высоте K<sub>i</sub>", &ClimateCoefficients::iceHeightFactor,
     &ClimateTrace::iceHeightFactor, &CodeClimateSteps::iceHeightFactor},
};

// Words the origin of one coefficient under the code's method, with its clause. Regions and the
// icing pressure have their own wording; the others go through nodesText(), which adds the clause
// itself, so it must not be appended a second time.
QString codeSourceText(const CodeClimateRow& row, const CalculationTrace& trace, const ReportNumbers& numbers) {
    const CoefficientStep& step = trace.climateSteps.*row.step;
    const CodeStep& code = trace.climateSteps.code.*row.code;
    const DesignRequest& request = trace.request;
    const QString clause = text(" (п. ") + html(code.clause) + text(")");
    if (row.step == &ClimateTrace::windPressure)
        return text("ветровой район ") + QString::number(request.windRegion) +
               (step.found ? text(": значение района") : text(": нет в таблице, 0")) + clause;
    if (row.step == &ClimateTrace::iceThickness)
        return text("гололёдный район ") + QString::number(request.icingRegion) +
               (step.found ? text(": значение района") : text(": нет в таблице, 0")) + clause;
    if (row.step == &ClimateTrace::icingWindPressure) {
        // The lower limit is printed whenever one is recorded, whether or not it decided the
        // value: 0.25 × 400 with a limit of 200 shows both, and the value column shows which of
        // them won.
        QString source = numbers.general(step.share) + text(" × ") + numbers.exact(step.key);
        if (code.floor) source += text(", не менее ") + numbers.general(*code.floor) + text(" Па");
        return source + clause;
    }
    if (row.step == &ClimateTrace::windNonUniformity || row.step == &ClimateTrace::icingWindNonUniformity)
        return nodesText(step, code, numbers, text("по давлению"), text(" Па"));
    if (row.step == &ClimateTrace::spanFactor) return nodesText(step, code, numbers, text("по пролёту"), text(" м"));
    // The height alone does not fix this factor: its table also depends on the terrain, which is
    // therefore named after the nodes.
    if (row.step == &ClimateTrace::heightWindFactor)
        return nodesText(step, code, numbers, text("по приведённой высоте"), text(" м")) + text("; тип местности ") +
               terrainText(request.terrain);
    // The last row left is the ice factor by height. A new row without its own branch would also
    // be described as looked up by the reduced height.
    return nodesText(step, code, numbers, text("по приведённой высоте"), text(" м"));
}

// Whether the catalogue is one of the examples shipped with the program,
// byte for byte, or the user's own.
QString catalogueOriginText(const CatalogueFileFacts& catalogue) {
    // The contents decide, not the name: a renamed copy of an example is still recognised, and an
    // edited one under its old name counts as the user's own.
    const std::optional<std::string> shipped = shippedCatalogueName(catalogue.sha256);
    if (!shipped)
        return text(
            "каталог пользователя: по SHA-256 не совпадает ни с одним из примеров каталогов, "
            "поставляемых с программой");
    return text("пример каталога, поставляемый с программой: совпадает по SHA-256 с файлом ") + html(*shipped) +
           text(" дистрибутива");
}

QString yesNo(bool value) { return value ? text("да") : text("нет"); }

// The inputs of the code's method and the factors of its design loads.
QString codeMethodInputsHtml(const CalculationTrace& trace, const ReportNumbers& numbers) {
    // Voltage class, circuits and temperatures come from the request, as they were given; the load
    // factors come from the calculated climate, so the table shows those the loads were calculated
    // with.
    const MethodInputs& m = trace.request.method;
    const LoadFactors& f = trace.climate.loadFactors;
    QString body = pairsHtml({
        {text("Класс напряжения линии"), html(voltageClassDefinition(m.voltageClass).name)},
        {text("Двухцепные или многоцепные опоры"), yesNo(m.multiCircuit)},
        {text("Температура при гололёде и ветре, °C (п. 2.5.51)"), numbers.general(m.iceWindTemperature)},
        {text("Наибольшая температура, °C"), numbers.general(m.highestTemperature)},
        {text("Наименьшая температура, °C"), numbers.general(m.lowestTemperature)},
    });
    // Wind and ice have a column each. The factor for working conditions exists for ice alone,
    // hence the dash under wind, which keeps the row at three cells.
    body += tableHtml(
        {text("Коэффициент (п. ") + html(kDesignLoadClause) + text(")"), text("Ветер"), text("Гололёд")},
        {
            {text("γ<sub>nw</sub>, надёжности по ответственности"), numbers.general(f.windReliability),
             numbers.general(f.iceReliability)},
            {text("γ<sub>p</sub>, региональный"), numbers.general(f.windRegional), numbers.general(f.iceRegional)},
            {text("γ<sub>f</sub>, надёжности по нагрузке"), numbers.general(f.windLoadFactor),
             numbers.general(f.iceLoadFactor)},
            {text("γ<sub>d</sub>, условий работы"), text("—"), numbers.general(f.iceConditions)},
        },
        QStringLiteral("factors"));
    return body;
}

}  // namespace

QString headerHtml(const ReportData& data, const ReportNumbers& numbers) {
    // The time is kept as seconds since the epoch and written in the local time zone, so the same
    // data printed in another zone shows another hour.
    const QString created =
        QDateTime::fromSecsSinceEpoch(data.createdAt).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    const QString folder = QString::fromStdString(data.catalogueFolder.string());
    QString header = QStringLiteral("<h1>%1</h1>\n").arg(text("Расчёт выбора самонесущего оптического кабеля"));
    header += pairsHtml({
        {text("Дата и время расчёта"), created},
        {text("Программа"), text("cablesel, версия ") + html(data.programVersion)},
        {text("Файл каталога"),
         html(data.catalogue.fileName) + text(", ") + QString::number(data.catalogue.size) + text(" байт")},
        {text("Папка каталога"), html(folder)},
        {text("SHA-256 каталога"), QStringLiteral("<span class=\"hash\">%1</span>").arg(html(data.catalogue.sha256))},
        {text("Происхождение каталога"), catalogueOriginText(data.catalogue)},
        {text("Методика"), byCode(data.trace)
                               ? text("по ПУЭ-7, глава 2.5: таблицы интерполируются линейно, расчётные нагрузки с "
                                      "коэффициентами надёжности, региональными и условий работы")
                               : html(program_notes::kMethod)},
    });
    header += paragraph(
        text("Числа даны точно и так, как их показывает окно программы. Точное значение — число двойной точности, "
             "с которым программа считала дальше, в кратчайшей записи, которая читается обратно в то же число; "
             "показанное — отброшено (не округлено) до двух знаков после запятой. Десятичный разделитель — «") +
            html(numbers.separator()) + text("»."),
        QStringLiteral("note"));
    return header;
}

ReportSection inputsSection(const ReportData& data) {
    QList<QStringList> rows;
    // The rows follow the order of the field definitions, and each definition points to its text
    // in the job, so a field added there appears here without a change.
    for (const InputFieldDefinition& input : kInputFieldDefinitions) {
        // In a route note span and suspension height differ from section to section and come from
        // the pole list. The texts in the job would mislead, so a remark takes their place.
        const bool fromPoles =
            isRouteNote(data) && (input.text == &InputTexts::span || input.text == &InputTexts::suspensionHeight);
        rows << QStringList{html(input.caption), fromPoles ? text("по списку опор, для каждого анкерного участка")
                                                           : asTyped(data.job.texts.*input.text)};
    }
    ReportSection section{text("Исходные данные"), {}};
    section.body = tableHtml({text("Поле ввода"), text("Введено")}, rows, QStringLiteral("inputs"));
    // The separator is quoted like the typed texts, since a bare comma or point would be lost in
    // the sentence.
    section.body += paragraph(text("Десятичный разделитель чисел: ") + asTyped(data.job.options.decimalSeparator) +
                              text(". Числа введены так, как они набраны в окне; программа читает их в порядке "
                                   "своей методики (сначала гололёдный район)."));
    return section;
}

ReportSection climateSection(const ReportData& data, const ReportNumbers& numbers) {
    return {text("Климатические условия (ПУЭ-7, глава 2.5)"), climateHtml(data.trace, numbers)};
}

// Works from a trace alone, without the rest of the report data, so the climate of any calculation
// can be printed by it.
QString climateHtml(const CalculationTrace& trace, const ReportNumbers& numbers) {
    const DesignRequest& request = trace.request;
    // Both lengths come before the coefficients because the height is a key of the lookups below.
    // A span of 120 m with a sag of 1.5 % gives 1.8 m, and a suspension height of 10 m then gives
    // 10 − 2/3 × 1.8 = 8.8 m.
    QString body = pairsHtml({
        {text("Стрела провиса при монтаже f<sub>0</sub> = L × стрела, % / 100, м"),
         numbers.exact(request.installationSag)},
        {text("Приведённая высота центра тяжести h = высота подвеса − 2/3 × f<sub>0</sub>, м"),
         numbers.exact(request.reducedHeight)},
    });
    QList<QStringList> rows;
    // The branch returns on its own, so the closing note about stepped tables never appears under
    // the interpolated ones.
    if (byCode(trace)) {
        for (const CodeClimateRow& row : kCodeClimateRows)
            rows << QStringList{text(row.name), numbers.exact(trace.climate.*row.value),
                                codeSourceText(row, trace, numbers)};
        body += tableHtml({text("Коэффициент"), text("Значение"), text("Откуда")}, rows, QStringLiteral("climate"));
        body +=
            paragraph(text("Таблицы ПУЭ-7 интерполируются линейно между узлами, вне узлов берётся крайнее значение. "
                           "C<sub>x</sub> (1,1 для кабеля диаметром 20 мм и более, 1,2 для меньшего и для покрытого "
                           "гололёдом) и K<sub>d</sub> зависят от диаметра кабеля и даны для каждой строки каталога. "
                           "K<sub>i</sub> и K<sub>d</sub> равны 1 при приведённой высоте не выше 25 м."),
                      QStringLiteral("note"));
        body += codeMethodInputsHtml(trace, numbers);
        return body;
    }
    for (const ClimateRow& row : kClimateRows)
        rows << QStringList{text(row.name), numbers.exact(trace.climate.*row.value), sourceText(row, trace, numbers)};
    body += tableHtml({text("Коэффициент"), text("Значение"), text("Откуда")}, rows, QStringLiteral("climate"));
    body += paragraph(text("Таблицы ступенчатые, без интерполяции: значение берётся из строки, интервал "
                           "которой содержит ключ (нижняя граница не включается, верхняя включается)."),
                      QStringLiteral("note"));
    return body;
}

ReportSection verdictSection(const ReportData& data, const ReportNumbers& numbers) {
    return {text("Итог выбора"),
            paragraph(html(data.result.verdict), QStringLiteral("verdict")) + resultValuesHtml(data.result, numbers)};
}

// Prints each result twice, since the window cuts instead of rounding: 12.349 stands as 12.349 and
// as 12.34. The values belong to the last catalogue row calculated, and the paragraph names its
// rating so that they can be matched to a cable.
QString resultValuesHtml(const CalculationResult& result, const ReportNumbers& numbers) {
    QString body;
    QList<QStringList> rows;
    for (const ResultFieldDefinition& field : kResultFieldDefinitions) {
        const double value = result.value(field.field);
        rows << QStringList{html(resultFieldTitle(field.field)), numbers.exact(value), numbers.shown(value)};
    }
    body += paragraph(text("Значения последней рассчитанной строки каталога (номинал ") +
                      numbers.general(result.rating) + text(" кН), как их показывает окно программы:"));
    body += tableHtml({text("Величина"), text("Точно"), text("Показано")}, rows, QStringLiteral("results"));
    return body;
}

// Takes no data: both notes are fixed texts of the program and are the same for every calculation.
ReportSection notesSection() {
    ReportSection section{text("Примечание"), {}};
    section.body = paragraph(html(program_notes::kReferenceOnly));
    section.body += paragraph(html(program_notes::kMakerGuarantee));
    return section;
}

}  // namespace cablesel::report
