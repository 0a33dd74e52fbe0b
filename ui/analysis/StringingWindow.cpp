/*
 * Shows the stringing table of one rating beside a chart of the same figures. The rating lives
 * both in the list here and in the shared analysis options: the constructor and showOptions()
 * bring it from the options to the list, storeChoices() takes it back. compute() refills the list
 * with freshly computed ratings before it reads the choice, then makes one table that feeds the
 * rows, the chart and the summary.
 */
#include "ui/analysis/StringingWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QStandardItem>

#include "analysis/RatingTable.h"
#include "analysis/StringingTable.h"
#include "charts/StringingChart.h"
#include "ui/ErrorReporter.h"
#include "ui/ScreenFit.h"
#include "ui/analysis/AnalysisFormat.h"
#include "ui/analysis/ChartPanel.h"
#include "ui/analysis/RatingChoice.h"
#include "ui/analysis/ResultTable.h"

namespace cablesel::ui {
namespace {

// Only the last heading varies, with the number of wave returns timed. The order must match the
// pairs that compute() puts into each row.
QStringList headersFor(int returns) {
    namespace q = quantities;
    return columnHeaders({&q::temperature, &q::sag, &q::tension, &q::supportTension})
           << columnHeader(waveReturnTimeHeader(returns));
}

}  // namespace

StringingWindow::StringingWindow(AnalysisHost& host)
    : AnalysisWindow(host, QString::fromUtf8("Монтажная таблица"), "StringingWindow") {
    rating_ = new RatingChoice(this);
    // The stored rating is handed over before the list has been given its ratings; compute() fills
    // the list later and reads the choice back.
    rating_->choose(host.analysisOptions().stringing.rating);
    addInputWidget(QString::fromUtf8("Марка кабеля"), rating_, "Rating");
    addStringingRangeInputs();
    // Choosing another rating is asking for its table.
    connect(rating_, &QComboBox::activated, this, reportingErrors(reporter(), [this] {
                // The options are published first, so the new rating is already out when the
                // calculation starts.
                publishOptions();
                calculate();
            }));

    table_ = new ResultTable(QString::fromUtf8("Монтажная таблица"), QString::fromUtf8("монтажная-таблица.csv"),
                             reporter(), this);
    // Until the first calculation the headings follow the stored number of returns; compute() sets
    // them again from its result.
    table_->setHeaders(headersFor(host.analysisOptions().stringing.returns));
    chart_ = new ChartPanel(QString::fromUtf8("График стрелы провиса и натяжения по температуре"),
                            QString::fromUtf8("монтажная-таблица.png"), reporter(), this);
    setBody(Qt::Horizontal, table_, 450, chart_, 630);
    chainTabOrder(table_->tabStops() + chart_->tabStops());
    setMinimumSize(720, 440);
    fitToScreen(*this, {1100, 640});
}

void StringingWindow::compute(const InputTexts& texts, const CalculationOptions& options) {
    const std::string& separator = options.decimalSeparator;
    // A copy of the options, whose rating is replaced below by the one chosen in the list.
    StringingParameters parameters = readOptions().stringing;
    checkStringingParameters(parameters);
    const RatingTable ratings = computeRatingTable(texts, options);
    rating_->setRatings(ratings, separator);
    // This must follow setRatings() and precede chosen(), so that the rating used is one of those
    // just computed.
    rating_->requireRow();
    parameters.rating = rating_->chosen();
    const StringingTable table = computeStringingTable(texts, options, parameters);
    // Everything that can fail in the calculation comes before the first change to the table, so
    // an exception does not leave new headings over old rows.
    std::unique_ptr<QChart> chart = charts::createStringingChart(table, separator);

    QList<QList<QStandardItem*>> rows;
    for (const StringingRow& row : table.rows) {
        namespace q = quantities;
        QList<QStandardItem*> items;
        // Each value is paired with its quantity, so that quantityCell() formats it as that
        // quantity, with the user's decimal separator.
        for (const auto& [quantity, value] :
             {std::pair{&q::temperature, row.temperature}, std::pair{&q::sag, row.sag},
              std::pair{&q::tension, row.tension}, std::pair{&q::supportTension, row.supportTension},
              std::pair{&q::waveReturnTime, row.waveReturnTime}})
            items << ResultTable::numberItem(quantityCell(*quantity, value, separator));
        rows << items;
    }
    // The number of returns may differ from the last calculation, so the headings are renewed
    // together with the rows.
    table_->setHeaders(headersFor(table.returns));
    table_->setRows(rows);
    chart_->setChart(std::move(chart));
    summary()->setText(QString::fromUtf8("Кабель на %1 кН, по собственному весу без гололеда и ветра; монтаж при "
                                         "+20 °C со стрелой провиса из главного окна.")
                           .arg(cutText(table.rating, separator)));
}

void StringingWindow::showOptions(const AnalysisOptions& options, bool all) {
    AnalysisWindow::showOptions(options, all);
    // The base class has no part in the rating list, so the rating is set here, whatever the flag
    // says.
    rating_->choose(options.stringing.rating);
}

// Writes the rating alone and leaves the other options as they were passed in.
void StringingWindow::storeChoices(AnalysisOptions& options) const { options.stringing.rating = rating_->chosen(); }

}  // namespace cablesel::ui
