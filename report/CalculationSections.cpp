#include "report/CalculationSections.h"

#include <QDateTime>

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
    if (!step.found) return text("нет в таблице: коэффициент равен 0");
    QStringList parts;
    if (step.above) parts << text("свыше ") + numbers.general(*step.above) + unit;
    if (step.upTo) parts << text("до ") + numbers.general(*step.upTo) + unit + text(" включительно");
    if (parts.isEmpty()) return text("при любом значении");
    return parts.join(QLatin1Char(' '));
}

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
    const CoefficientStep& step = trace.climateSteps.*row.step;
    const DesignRequest& request = trace.request;
    const auto heightStep = [&] {
        return text("по приведённой высоте ") + numbers.shown(step.key) + text(" м: ") +
               stepText(step, numbers, text(" м"));
    };
    if (row.step == &ClimateTrace::windPressure)
        return text("ветровой район ") + QString::number(request.windRegion) + text(": ") +
               (step.found ? text("значение района") : stepText(step, numbers, {}));
    if (row.step == &ClimateTrace::iceThickness)
        return text("гололёдный район ") + QString::number(request.icingRegion) + text(": ") +
               (step.found ? text("значение района") : stepText(step, numbers, {}));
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
    return text("постоянный");
}

}  // namespace

QString headerHtml(const ReportData& data, const ReportNumbers& numbers) {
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
        {text("Методика"), html(program_notes::kMethod)},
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
    for (const InputFieldDefinition& input : kInputFieldDefinitions)
        rows << QStringList{html(input.caption), asTyped(data.job.texts.*input.text)};
    ReportSection section{text("Исходные данные"), {}};
    section.body = tableHtml({text("Поле ввода"), text("Введено")}, rows, QStringLiteral("inputs"));
    section.body += paragraph(text("Десятичный разделитель чисел: ") + asTyped(data.job.options.decimalSeparator) +
                              text(". Числа введены так, как они набраны в окне; программа читает их в порядке "
                                   "своей методики (сначала гололёдный район)."));
    return section;
}

ReportSection climateSection(const ReportData& data, const ReportNumbers& numbers) {
    const DesignRequest& request = data.trace.request;
    ReportSection section{text("Климатические условия (ПУЭ-7, глава 2.5)"), {}};
    section.body = pairsHtml({
        {text("Стрела провиса при монтаже f<sub>0</sub> = L × стрела, % / 100, м"),
         numbers.exact(request.installationSag)},
        {text("Приведённая высота центра тяжести h = высота подвеса − 2/3 × f<sub>0</sub>, м"),
         numbers.exact(request.reducedHeight)},
    });
    QList<QStringList> rows;
    for (const ClimateRow& row : kClimateRows)
        rows << QStringList{text(row.name), numbers.exact(data.trace.climate.*row.value),
                            sourceText(row, data.trace, numbers)};
    section.body += tableHtml({text("Коэффициент"), text("Значение"), text("Откуда")}, rows, QStringLiteral("climate"));
    section.body += paragraph(text("Таблицы ступенчатые, без интерполяции: значение берётся из строки, интервал "
                                   "которой содержит ключ (нижняя граница не включается, верхняя включается)."),
                              QStringLiteral("note"));
    return section;
}

ReportSection verdictSection(const ReportData& data, const ReportNumbers& numbers) {
    ReportSection section{text("Итог выбора"), {}};
    section.body = paragraph(html(data.result.verdict), QStringLiteral("verdict"));
    QList<QStringList> rows;
    for (const ResultFieldDefinition& field : kResultFieldDefinitions) {
        const double value = data.result.value(field.field);
        rows << QStringList{html(resultFieldTitle(field.field)), numbers.exact(value), numbers.shown(value)};
    }
    section.body += paragraph(text("Значения последней рассчитанной строки каталога (номинал ") +
                              numbers.general(data.result.rating) + text(" кН), как их показывает окно программы:"));
    section.body += tableHtml({text("Величина"), text("Точно"), text("Показано")}, rows, QStringLiteral("results"));
    return section;
}

ReportSection notesSection() {
    ReportSection section{text("Примечание"), {}};
    section.body = paragraph(html(program_notes::kReferenceOnly));
    section.body += paragraph(html(program_notes::kMakerGuarantee));
    return section;
}

}  // namespace cablesel::report
