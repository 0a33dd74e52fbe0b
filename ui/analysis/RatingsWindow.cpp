/*
 * Lists the candidates of a rating table row by row and draws their utilisation as a chart below.
 * compute() obtains the table and the chart first, then turns each row into coloured cells and
 * hands both to the widgets, so the two show the same calculation. The cells made by itemsOf() and
 * the columns named by ratingsHeaders() are matched by position alone.
 */
#include "ui/analysis/RatingsWindow.h"

#include <QLabel>
#include <QStandardItem>

#include "analysis/RatingTable.h"
#include "charts/RatingChart.h"
#include "ui/ScreenFit.h"
#include "ui/analysis/AnalysisFormat.h"
#include "ui/analysis/ChartPanel.h"
#include "ui/analysis/ResultTable.h"

namespace cablesel::ui {
namespace {

// The status as the command line and the report name it.
QString statusText(const RatingRow& row) {
    // The caption stands for the status; an error row adds its message after a colon, or nothing
    // after it if the row carries none.
    const std::string_view caption = ratingStatusCaption(row.status);
    const QString text = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    return row.status == RatingStatus::error
               ? text + QString::fromUtf8(": ") + QString::fromStdString(row.error.value_or(""))
               : text;
}

// Makes one row of 11 cells in the order of ratingsHeaders(): two catalogue values, eight
// calculated ones, and the status. A column added here needs its header there, at the same place.
// The items belong to nobody until setRows() gives them to the model.
QList<QStandardItem*> itemsOf(const RatingRow& row, std::string_view separator) {
    namespace q = quantities;
    const auto cell = [&](const Quantity& quantity, double v) {
        return ResultTable::numberItem(quantityCell(quantity, v, separator));
    };
    QList<QStandardItem*> items;
    items << cell(q::rating, row.rating) << cell(q::permissibleLoad, row.maxPermissibleLoad);
    // Eight empty cells stand in for the calculated values, which keeps the status in the last
    // column: 2 + 8 + 1 = 11.
    if (row.status == RatingStatus::error) {
        // An error row keeps its catalogue values only.
        for (int i = 0; i < 8; ++i) items << ResultTable::textItem({});
    } else {
        items << cell(q::designTension, row.designTension) << cell(q::utilisation, row.utilisationPercent)
              << cell(q::supportTension, row.supportTension)
              << cell(q::supportUtilisation, row.supportUtilisationPercent) << cell(q::longTermLoad, row.longTermLoad)
              << cell(q::longTermUtilisation, row.longTermUtilisationPercent) << cell(q::largestSag, row.largestSag)
              << cell(q::largestVerticalSag, row.largestVerticalSag);
    }
    items << ResultTable::textItem(statusText(row));
    // Marking comes after the status cell is added, so that the colour runs through the whole row.
    // A row has one status, so at most one of the three looks applies.
    if (row.status == RatingStatus::selected) ResultTable::markChosen(items);
    if (row.status == RatingStatus::fails) ResultTable::markFailing(items);
    if (row.status == RatingStatus::error)
        for (QStandardItem* item : items) item->setForeground(Qt::darkGray);
    return items;
}

QStringList ratingsHeaders() {
    namespace q = quantities;
    // The order must follow itemsOf(), since a mismatch would put values under the wrong heading
    // without any error.
    return columnHeaders({&q::rating, &q::permissibleLoad, &q::designTension, &q::utilisation, &q::supportTension,
                          &q::supportUtilisation, &q::longTermLoad, &q::longTermUtilisation, &q::largestSag,
                          &q::largestVerticalSag, &q::outcome});
}

}  // namespace

RatingsWindow::RatingsWindow(AnalysisHost& host)
    : AnalysisWindow(host, QString::fromUtf8("Все марки кабеля"), "RatingsWindow") {
    table_ = new ResultTable(QString::fromUtf8("Все марки кабеля группы волокон"),
                             QString::fromUtf8("марки-кабеля.csv"), reporter(), this);
    table_->setHeaders(ratingsHeaders());
    chart_ = new ChartPanel(QString::fromUtf8("График загрузки по маркам кабеля"),
                            QString::fromUtf8("марки-кабеля.png"), reporter(), this);
    setBody(Qt::Vertical, table_, 330, chart_, 330);
    // The tab order follows the layout: the table and its buttons, then the chart and its button.
    chainTabOrder(table_->tabStops() + chart_->tabStops());
    setMinimumSize(640, 480);
    fitToScreen(*this, {1060, 700});
}

void RatingsWindow::compute(const InputTexts& texts, const CalculationOptions& options) {
    // Both the table and the chart are made before anything on screen changes; if either throws,
    // the window keeps its previous contents.
    const RatingTable table = computeRatingTable(texts, options);
    std::unique_ptr<QChart> chart = charts::createUtilisationChart(table, options.decimalSeparator);

    QList<QList<QStandardItem*>> rows;
    for (const RatingRow& row : table.rows) rows << itemsOf(row, options.decimalSeparator);
    table_->setRows(rows);
    chart_->setChart(std::move(chart));
    // A table without a verdict means the calculation as a whole ended in an error. The rows are
    // shown in either case, and the summary then gives the error.
    summary()->setText(table.verdict ? QString::fromUtf8("Итог расчёта: ") + QString::fromStdString(*table.verdict)
                                     : QString::fromUtf8("Расчёт завершился ошибкой: ") +
                                           QString::fromStdString(table.calculationError.value_or("")));
}

}  // namespace cablesel::ui
