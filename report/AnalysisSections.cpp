#include "report/AnalysisSections.h"

#include "engine/CableCatalogue.h"
#include "report/HtmlText.h"

namespace cablesel::report {
namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

QString percent(double value, const ReportNumbers& numbers) { return numbers.shown(value); }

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

ReportSection ratingsSection(const ReportData& data, const ReportNumbers& n, QList<ReportImage>&) {
    ReportSection section{text("Все кабели группы"), {}};
    section.body = paragraph(text("Каждый кабель группы рассчитан сам по себе, при тех же исходных данных. "
                                  "Расчётная нагрузка — доля натяжения режима «ветер и гололёд», которую сравнивают "
                                  "с допустимой; загрузка — она же в процентах от допустимой; «на опорах» — натяжение "
                                  "у опор с вертикальной составляющей веса половины пролёта; длительная загрузка — "
                                  "натяжение при +5 °C в процентах от длительно допустимой нагрузки; вертикальная "
                                  "стрела — наибольшая из шести режимов."),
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
    section.body +=
        tableHtml({text("Строка"), text("Номинал,<br>кН"), text("Допустимая,<br>кН"), text("Расчётная,<br>кН"),
                   text("Загрузка,<br>%"), text("На опорах,<br>кН"), text("На опорах,<br>%"),
                   text("Длительная<br>загрузка, %"), text("Вертикальная<br>стрела, м"), text("Итог")},
                  rows, QStringLiteral("ratings"));
    return section;
}

ReportSection stringingSection(const ReportData& data, const ReportNumbers& n, QList<ReportImage>&) {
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
    return section;
}

ReportSection sagWindowSection(const ReportData& data, const ReportNumbers& n, QList<ReportImage>&) {
    ReportSection section{text("Подбор стрелы провиса"), {}};
    if (failed(*data.sagWindow, section)) return section;
    const SagWindow& window = *data.sagWindow->figures;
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
    return section;
}

}  // namespace cablesel::report
