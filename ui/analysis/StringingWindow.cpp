#include "ui/analysis/StringingWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStandardItem>

#include "analysis/RatingTable.h"
#include "analysis/StringingTable.h"
#include "charts/StringingChart.h"
#include "ui/ErrorReporter.h"
#include "ui/analysis/AnalysisFormat.h"
#include "ui/analysis/ChartPanel.h"
#include "ui/analysis/RatingChoice.h"
#include "ui/analysis/ResultTable.h"

namespace cablesel::ui {
namespace {

QStringList headersFor(int returns) {
    return {
        QString::fromUtf8("Температура,\n°C"),
        QString::fromUtf8("Стрела\nпровиса, м"),
        QString::fromUtf8("Натяжение,\nкН"),
        QString::fromUtf8("Натяжение\nу опор, кН"),
        QString::fromUtf8("Время %1\nвозвратов\nволны, с").arg(returns),
    };
}

}  // namespace

StringingWindow::StringingWindow(AnalysisHost& host)
    : AnalysisWindow(host, QString::fromUtf8("Монтажная таблица"), "StringingWindow") {
    const StringingParameters defaults;
    const std::string separator = decimalSeparator();
    rating_ = new RatingChoice(this);
    addInputWidget(QString::fromUtf8("Марка кабеля"), rating_, "Rating");
    from_ = addInput(QString::fromUtf8("Температура от, °C"), generalText(defaults.temperatureFrom, separator),
                     "TemperatureFrom");
    to_ = addInput(QString::fromUtf8("Температура до, °C"), generalText(defaults.temperatureTo, separator),
                   "TemperatureTo");
    step_ = addInput(QString::fromUtf8("Шаг температуры, °C"), generalText(defaults.temperatureStep, separator),
                     "TemperatureStep");
    returns_ = addInput(QString::fromUtf8("Число возвратов волны"), QString::number(defaults.returns), "Returns");
    // Choosing another rating is asking for its table.
    connect(rating_, &QComboBox::activated, this, reportingErrors(reporter(), [this] { calculate(); }));

    table_ = new ResultTable(QString::fromUtf8("Монтажная таблица"), QString::fromUtf8("монтажная-таблица.csv"),
                             reporter(), this);
    table_->setHeaders(headersFor(defaults.returns));
    chart_ = new ChartPanel(QString::fromUtf8("График стрелы провиса и натяжения по температуре"),
                            QString::fromUtf8("монтажная-таблица.png"), reporter(), this);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(table_);
    split->addWidget(chart_);
    split->setChildrenCollapsible(false);
    split->setSizes({470, 560});
    setBody(split);
    chainTabOrder(table_->tabStops() + chart_->tabStops());
    resize(1040, 640);
    setMinimumSize(720, 440);
}

void StringingWindow::compute(const InputTexts& texts, const CalculationOptions& options) {
    const std::string& separator = options.decimalSeparator;
    StringingParameters parameters;
    parameters.temperatureFrom = readReal(*from_, separator);
    parameters.temperatureTo = readReal(*to_, separator);
    parameters.temperatureStep = readReal(*step_, separator);
    parameters.returns = readInteger(*returns_);
    checkStringingParameters(parameters);
    const RatingTable ratings = computeRatingTable(texts, options);
    rating_->setRatings(ratings, separator);
    parameters.rating = rating_->chosen();
    const StringingTable table = computeStringingTable(texts, options, parameters);
    std::unique_ptr<QChart> chart = charts::createStringingChart(table, separator);

    QList<QList<QStandardItem*>> rows;
    for (const StringingRow& row : table.rows) {
        QList<QStandardItem*> items;
        for (const double value : {row.temperature, row.sag, row.tension, row.supportTension, row.waveReturnTime})
            items << ResultTable::numberItem(cutText(value, separator));
        rows << items;
    }
    table_->setHeaders(headersFor(table.returns));
    table_->setRows(rows);
    chart_->setChart(std::move(chart));
    summary()->setText(QString::fromUtf8("Кабель на %1 кН, по собственному весу без гололеда и ветра; монтаж при "
                                         "+20 °C со стрелой провиса из главного окна.")
                           .arg(cutText(table.rating, separator)));
}

}  // namespace cablesel::ui
