/*
 * Computes for each cable the sags at which both its tension and its ground clearance hold, lists
 * them in a table and charts the row that is current. compute() fills the table, selects the
 * recommended cable and keeps the result in shown_ with the inputs it came from. showChartOfRow()
 * computes a row's curve from shown_ each time a row is picked, so the chart agrees with the table
 * even after the inputs have been edited. useRecommendedSag() passes the recommended sag to the
 * main window.
 */
#include "ui/analysis/SagSelectionWindow.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItem>

#include "charts/SagWindowChart.h"
#include "ui/ErrorReporter.h"
#include "ui/ScreenFit.h"
#include "ui/analysis/AnalysisFormat.h"
#include "ui/analysis/ChartPanel.h"
#include "ui/analysis/ResultTable.h"

namespace cablesel::ui {
namespace {

// Points of a row's chart across the range.
constexpr int kChartIntervals = 300;

// A cable may have several separate intervals of sag, which are joined by "; ". With none at all
// the cell says "нет" and does not stay blank.
QString windowsText(const SagWindowRow& row, std::string_view separator) {
    if (row.windows.empty()) return QString::fromUtf8("нет");
    const Quantity& window = quantities::sagWindows;
    QStringList windows;
    for (const SagInterval& w : row.windows)
        windows << quantityCell(window, w.from, separator) + QString::fromUtf8(" – ") +
                       quantityCell(window, w.to, separator);
    return windows.join(QString::fromUtf8("; "));
}

QString optionalText(const Quantity& quantity, const std::optional<double>& value, std::string_view separator) {
    return value ? quantityCell(quantity, *value, separator) : QString::fromUtf8("нет");
}

// Finds a row by its slot, as the slot need not equal the row's position: with slots 2, 3 and 5 in
// the table, slot 5 is row 2. An unknown slot gives row 0, which need not exist, so
// showChartOfRow() checks the range.
int rowOfSlot(const SagWindow& window, int slot) {
    for (std::size_t i = 0; i < window.rows.size(); ++i)
        if (window.rows[i].slot == slot) return static_cast<int>(i);
    return 0;
}

}  // namespace

SagSelectionWindow::SagSelectionWindow(AnalysisHost& host)
    : AnalysisWindow(host, QString::fromUtf8("Подбор стрелы провиса"), "SagWindowWindow") {
    // The only input kept as a member, because readyToCalculate() looks at its text.
    clearance_ = addInput(QString::fromUtf8("Требуемый габарит до земли, м"), "Clearance", clearanceOption);
    addInput(QString::fromUtf8("Подъём земли к середине пролёта, м"), "GroundRise", groundRiseOption);
    // The lambda returns a reference into the options it is given, not a copy, and so ties the
    // input to that one field.
    addInput(QString::fromUtf8("Стрела провиса от, %"), "SagFrom",
             [](AnalysisOptions& o) -> double& { return o.sagWindow.sagFrom; });
    addInput(QString::fromUtf8("Стрела провиса до, %"), "SagTo",
             [](AnalysisOptions& o) -> double& { return o.sagWindow.sagTo; });
    summary()->setText(QString::fromUtf8("Введите требуемый габарит до земли и нажмите «Рассчитать»."));

    useSag_ = new QPushButton(QString::fromUtf8("Подставить стрелу"), this);
    useSag_->setObjectName("UseSag");
    useSag_->setAutoDefault(false);
    // There is nothing to pass on before a calculation; compute() enables the button only when it
    // finds a recommendation.
    useSag_->setEnabled(false);
    useSag_->setToolTip(QString::fromUtf8("Вписать рекомендуемую стрелу провиса в главное окно (без расчёта)"));
    connect(useSag_, &QPushButton::clicked, this, reportingErrors(reporter(), [this] { useRecommendedSag(); }));

    table_ = new ResultTable(QString::fromUtf8("Окна стрелы провиса по маркам кабеля"),
                             QString::fromUtf8("подбор-стрелы.csv"), reporter(), this);
    namespace q = quantities;
    table_->setHeaders(
        columnHeaders({&q::rating, &q::sagWindows, &q::tensionHoldsFrom, &q::clearanceHoldsTo, &q::error}));
    table_->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    // The handler asks the view for its current row, which is -1 when there is none;
    // showChartOfRow() ignores that.
    connect(table_->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            reportingErrors(reporter(), [this] { showChartOfRow(table_->view()->currentIndex().row()); }));
    chart_ = new ChartPanel(QString::fromUtf8("График загрузки и габарита по стреле провиса"),
                            QString::fromUtf8("подбор-стрелы.png"), reporter(), this);

    // The recommendation's button beside the recommendation.
    summaryRow()->addWidget(useSag_);

    setBody(Qt::Horizontal, table_, 440, chart_, 700);
    chainTabOrder(QList<QWidget*>{useSag_} + table_->tabStops() + chart_->tabStops());
    setMinimumSize(760, 460);
    fitToScreen(*this, {1180, 640});
}

// Blanks alone count as not entered. Whether the text is a valid number is not asked here.
bool SagSelectionWindow::readyToCalculate() const { return !clearance_->text().trimmed().isEmpty(); }

void SagSelectionWindow::compute(const InputTexts& texts, const CalculationOptions& options) {
    const std::string& separator = options.decimalSeparator;
    const SagWindowOptions read = readOptions().sagWindow;
    // Not entered is not above 0: the analysis says so in its words.
    const SagWindowParameters parameters{read.clearance.value_or(0), read.groundRise, read.sagFrom, read.sagTo};
    // The result is gathered in a local first, so if the analysis throws, shown_, the table and
    // the summary keep the earlier state. The texts, options and parameters are stored too because
    // every curve drawn later is computed from them.
    Shown shown{texts, options, parameters, computeSagWindow(texts, options, parameters)};
    const SagWindow& window = shown.window;

    QList<QList<QStandardItem*>> rows;
    for (const SagWindowRow& row : window.rows) {
        QList<QStandardItem*> items = {
            ResultTable::numberItem(quantityCell(quantities::rating, row.rating, separator)),
            ResultTable::textItem(windowsText(row, separator)),
            ResultTable::numberItem(optionalText(quantities::tensionHoldsFrom, row.tensionFrom, separator)),
            ResultTable::numberItem(optionalText(quantities::clearanceHoldsTo, row.clearanceTo, separator)),
            ResultTable::textItem(QString::fromStdString(row.error.value_or(""))),
        };
        // The recommendation is matched by slot and not by rating, the same key that rowOfSlot()
        // uses below, so the bold row is also the one selected.
        if (window.recommended && row.slot == window.recommended->slot) ResultTable::setBold(items);
        rows << items;
    }
    if (window.recommended) {
        // Only a % followed by a digit is a placeholder: "%2 %" prints the number and then a plain
        // percent sign.
        summary()->setText(QString::fromUtf8("Рекомендуется кабель на %1 кН со стрелой провиса %2 % длины пролёта "
                                             "при +20 °C.")
                               .arg(cutText(window.recommended->rating, separator),
                                    generalText(window.recommended->sagPercent, separator)));
    } else {
        summary()->setText(
            QString::fromUtf8("Ни одна марка кабеля не проходит обе проверки при стреле провиса от "
                              "%1 до %2 %.")
                .arg(generalText(parameters.sagFrom, separator), generalText(parameters.sagTo, separator)));
    }
    // Set on every calculation, so a button enabled by an earlier recommendation goes grey when
    // the new range has none.
    useSag_->setEnabled(window.recommended.has_value());

    // Has to come before the move below, since `window` refers into `shown`. Without a
    // recommendation the first row is charted.
    const int chartRow = window.recommended ? rowOfSlot(window, window.recommended->slot) : 0;
    // Stored before the chart is drawn, because showChartOfRow() reads shown_ and not the local.
    shown_ = std::move(shown);
    {
        // The chart follows the table's current row; it is drawn once below.
        const QSignalBlocker quiet(table_->view()->selectionModel());
        // The rows go in before one of them is selected. With signals on, both steps could call
        // the chart's handler, each time computing a whole curve.
        table_->setRows(rows);
        table_->view()->selectRow(chartRow);
    }
    showChartOfRow(chartRow);
}

void SagSelectionWindow::showChartOfRow(int row) {
    // Returns before the first calculation, for no current row (-1) and for a row past the end. An
    // empty result is covered too: row 0 is not below a size of 0.
    if (!shown_ || row < 0 || row >= static_cast<int>(shown_->window.rows.size())) return;
    const SagWindowRow& windowRow = shown_->window.rows[static_cast<std::size_t>(row)];
    // The curve is computed for this row's slot alone and only when it is shown, so compute() does
    // not pay for a curve for every cable.
    const std::vector<SagCurvePoint> curve =
        computeSagCurve(shown_->texts, shown_->options, shown_->parameters, windowRow.slot, kChartIntervals);
    chart_->setChart(charts::createSagWindowChart(shown_->window, windowRow, curve, shown_->options.decimalSeparator));
}

// The sag comes from the last calculation, not from inputs edited since. The check repeats what
// the disabled button already ensures, so the method can also be called from elsewhere.
void SagSelectionWindow::useRecommendedSag() {
    if (!shown_ || !shown_->window.recommended) return;
    // As the user would type it, with the separator of the main window now.
    host().setSagText(generalText(shown_->window.recommended->sagPercent, decimalSeparator()));
}

}  // namespace cablesel::ui
