#include "report/AnalysisSections.h"

#include "charts/RatingChart.h"
#include "charts/SagWindowChart.h"
#include "charts/SpanProfileChart.h"
#include "charts/StringingChart.h"
#include "engine/CableCatalogue.h"
#include "engine/NumberText.h"
#include "report/HtmlText.h"
#include "report/ReportCharts.h"

namespace cablesel::report {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// A percent of a load, cut to one decimal as the analyses show it.
QString percent(double value, const ReportNumbers& numbers) {
    return QString::fromStdString(formatCutPercent(value, numbers.separator()));
}

// The chart into the document's pictures, and its place in the section.
QString chart(std::unique_ptr<QChart> drawn, const char* name, QList<ReportImage>& images) {
    images << chartImage(std::move(drawn), QString::fromLatin1(name));
    return imageHtml(images.back());
}

QString lineOf(int slot, const ReportData& data) {
    return QString::number(catalogueLineOf(slot, data.trace.request.cableType));
}

// The part's error in its place, when it has one.
template <typename Figures>
bool failed(const ReportPart<Figures>& part, ReportSection& section) {
    if (part.figures) return false;
    section.body = paragraph(text("Не рассчитано: ") + html(part.error), QStringLiteral("error"));
    return true;
}

}  // namespace

ReportSection ratingsSection(const ReportData& data, const ReportNumbers& n, QList<ReportImage>& images) {
    ReportSection section{text("Все кабели группы"), {}};
    section.body =
        paragraph(text("Каждый кабель группы рассчитан сам по себе, при тех же исходных данных. "
                       "Допуст. — допустимая нагрузка кабеля; расчётн. — доля натяжения режима «ветер и "
                       "гололёд», которую с ней сравнивают; загрузка — она же в процентах от допустимой; "
                       "«на опорах» — тяжение у опор T<sub>оп</sub> = √(H<sub>1</sub>² + (W<sub>1</sub> · L / 2000)²): "
                       "натяжение режима «ветер и гололёд» и половина пролёта под его результирующей "
                       "нагрузкой W<sub>1</sub> (вес, гололёд и ветер), в кН и в процентах от допустимой, "
                       "без коэффициента выбора; "
                       "длит. загр. — натяжение при +5 °C в процентах от длительно допустимой нагрузки; "
                       "верт. стрела — наибольшая вертикальная стрела провиса из шести режимов."),
                  QStringLiteral("note"));
    QList<QStringList> rows;
    const QString none = text("—");
    for (const RatingRow& row : data.ratings.rows) {
        const QString status =
            html(ratingStatusCaption(row.status)) + (row.error ? text(": ") + html(*row.error) : QString());
        if (row.status == RatingStatus::error) {
            rows << QStringList{lineOf(row.slot, data),
                                n.general(row.rating),
                                n.shown(row.maxPermissibleLoad),
                                none,
                                none,
                                none,
                                none,
                                none,
                                none,
                                status};
            continue;
        }
        rows << QStringList{lineOf(row.slot, data),
                            n.general(row.rating),
                            n.shown(row.maxPermissibleLoad),
                            n.shown(row.designTension),
                            percent(row.utilisationPercent, n),
                            n.shown(row.supportTension),
                            percent(row.supportUtilisationPercent, n),
                            percent(row.longTermUtilisationPercent, n),
                            n.shown(row.largestVerticalSag),
                            status};
    }
    section.body += tableHtml({text("Строка"), text("Номинал,<br>кН"), text("Допуст.,<br>кН"), text("Расчётн.,<br>кН"),
                               text("Загрузка,<br>%"), text("На опорах,<br>кН"), text("На опорах,<br>%"),
                               text("Длит.<br>загр., %"), text("Верт.<br>стрела, м"), text("Итог")},
                              rows, QStringLiteral("ratings"));
    section.body += chart(charts::createUtilisationChart(data.ratings, n.separator()), "chart-ratings", images);
    return section;
}

ReportSection stringingSection(const ReportData& data, const ReportNumbers& n, QList<ReportImage>& images) {
    ReportSection section{text("Монтажная таблица"), {}};
    if (failed(*data.stringing, section)) return section;
    const StringingTable& table = *data.stringing->figures;
    section.body = paragraph(
        text("Кабель на ") + n.general(table.rating) + text(" кН (строка ") + lineOf(table.slot, data) +
        text(" каталога), без ветра и гололёда; число возвратов волны: ") + QString::number(table.returns) + text("."));
    QList<QStringList> rows;
    for (const StringingRow& row : table.rows)
        rows << QStringList{n.shown(row.temperature), n.shown(row.sag), n.shown(row.tension),
                            n.shown(row.supportTension), n.shown(row.waveReturnTime)};
    section.body += tableHtml({text("Температура, °C"), text("Стрела провиса, м"), text("Натяжение, кН"),
                               text("На опорах, кН"), text("Время возвратов волны, с")},
                              rows, QStringLiteral("stringing"));
    section.body += chart(charts::createStringingChart(table, n.separator()), "chart-stringing", images);
    return section;
}

ReportSection sagWindowSection(const ReportData& data, const ReportNumbers& n, QList<ReportImage>& images) {
    ReportSection section{text("Подбор стрелы провиса"), {}};
    if (failed(*data.sagWindow, section)) return section;
    const SagWindowFigures& figures = *data.sagWindow->figures;
    const SagWindow& window = figures.window;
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
    const QString none = text("нет");
    bool anyError = false;
    for (const SagWindowRow& row : window.rows) anyError |= row.error.has_value();
    QList<QStringList> rows;
    for (const SagWindowRow& row : window.rows) {
        QStringList windows;
        for (const SagInterval& w : row.windows) windows << n.shown(w.from) + text(" – ") + n.shown(w.to);
        QStringList cells{
            lineOf(row.slot, data), n.general(row.rating), windows.isEmpty() ? none : windows.join(text("; ")),
            row.tensionFrom ? n.shown(*row.tensionFrom) : none, row.clearanceTo ? n.shown(*row.clearanceTo) : none};
        if (anyError) cells << html(row.error.value_or(""));
        rows << cells;
    }
    QStringList head{text("Строка"), text("Номинал, кН"), text("Окна стрелы провиса, %"),
                     text("Натяжение проходит от стрелы, %"), text("Габарит выдержан до стрелы, %")};
    if (anyError) head << text("Ошибка");
    section.body += tableHtml(head, rows, QStringLiteral("sagwindow"));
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
    QString summary = text("Кабель на ") + n.general(profile.rating) + text(" кН (строка ") +
                      lineOf(profile.slot, data) + text(" каталога); пролёт ") + n.general(profile.span) +
                      text(" м, высота подвеса ") + n.general(profile.suspensionHeight) +
                      text(" м, подъём земли к середине пролёта ") + n.general(profile.groundRise) +
                      text(" м. Наибольшая вертикальная стрела ") + n.shown(profile.largestVerticalSag) + text(" м (") +
                      deepest + text("); наименьший габарит до земли ") + n.shown(profile.lowestClearance) +
                      text(" м.");
    if (profile.clearance)
        summary += text(" Требуемый габарит ") + n.general(*profile.clearance) +
                   (*profile.clearanceHolds ? text(" м выдержан.") : text(" м не выдержан."));
    section.body = paragraph(summary);
    QList<QStringList> rows;
    for (const ProfileCase& c : profile.cases)
        rows << QStringList{html(loadCaseCaption(c.loadCase)), n.shown(c.temperature), n.shown(c.sag),
                            n.shown(c.tension), n.shown(c.verticalSag)};
    section.body += tableHtml({text("Режим"), text("Температура, °C"), text("Стрела провиса, м"), text("Натяжение, кН"),
                               text("Вертикальная стрела, м")},
                              rows, QStringLiteral("profile"));
    section.body += chart(charts::createSpanProfileChart(profile, n.separator()), "chart-span-profile", images);
    return section;
}

}  // namespace cablesel::report
