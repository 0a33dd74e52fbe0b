/*
 * Shows one rating's span over the ground as a chart, with a table of its load cases and a summary
 * sentence. The constructor lays out inputs, chart and table; compute() then reads the options,
 * computes the ratings, refills the rating list, and only then reads the chosen rating and
 * computes its profile. That one profile feeds the chart, the table and the summary, so the three
 * agree.
 */
#include "ui/analysis/SpanProfileWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QStandardItem>

#include "analysis/RatingTable.h"
#include "analysis/SpanProfile.h"
#include "charts/SpanProfileChart.h"
#include "ui/ErrorReporter.h"
#include "ui/ScreenFit.h"
#include "ui/analysis/AnalysisFormat.h"
#include "ui/analysis/ChartPanel.h"
#include "ui/analysis/RatingChoice.h"
#include "ui/analysis/ResultTable.h"

namespace cablesel::ui {
namespace {

// The caption is a view with no promise of a terminating null, so its length goes along with the
// pointer.
QString captionOf(LoadCase loadCase) {
    const std::string_view caption = loadCaseCaption(loadCase);
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

}  // namespace

SpanProfileWindow::SpanProfileWindow(AnalysisHost& host)
    : AnalysisWindow(host, QString::fromUtf8("Профиль пролёта"), "SpanProfileWindow") {
    rating_ = new RatingChoice(this);
    addInputWidget(QString::fromUtf8("Марка кабеля"), rating_, "Rating");
    addInput(QString::fromUtf8("Требуемый габарит до земли, м"), "Clearance", clearanceOption);
    addInput(QString::fromUtf8("Подъём земли к середине пролёта, м"), "GroundRise", groundRiseOption);
    // The signal comes from the user's own choice, not from changes made in code, so refilling the
    // list in compute() does not start another calculation.
    connect(rating_, &QComboBox::activated, this, reportingErrors(reporter(), [this] { calculate(); }));

    chart_ = new ChartPanel(QString::fromUtf8("Профиль пролёта"), QString::fromUtf8("профиль-пролёта.png"), reporter(),
                            this);
    table_ = new ResultTable(QString::fromUtf8("Стрелы провиса по режимам"), QString::fromUtf8("профиль-пролёта.csv"),
                             reporter(), this);
    namespace q = quantities;
    // The headings stand in the order in which compute() fills a row: the load case first, then
    // four numbers. Change both places together.
    table_->setHeaders(columnHeaders({&q::loadCase, &q::temperature, &q::sag, &q::tension, &q::verticalSag}));
    setBody(Qt::Vertical, chart_, 430, table_, 240);
    chainTabOrder(chart_->tabStops() + table_->tabStops());
    setMinimumSize(640, 520);
    fitToScreen(*this, {980, 720});
}

void SpanProfileWindow::compute(const InputTexts& texts, const CalculationOptions& options) {
    const std::string& separator = options.decimalSeparator;
    const AnalysisOptions read = readOptions();
    SpanProfileParameters parameters;
    parameters.clearance = read.sagWindow.clearance;
    parameters.groundRise = read.sagWindow.groundRise;
    // The rating is still unset at this check; it can be read only once the list below holds the
    // computed ratings.
    checkSpanProfileParameters(parameters);
    const RatingTable ratings = computeRatingTable(texts, options);
    rating_->setRatings(ratings, separator);
    // The row is required after the list is refilled and before chosen() is read, so the choice
    // refers to the ratings of this calculation.
    rating_->requireRow();
    parameters.rating = rating_->chosen();
    const SpanProfile profile = computeSpanProfile(texts, options, parameters);
    // The chart is built before the table, chart panel or summary is touched, so an exception up
    // to here leaves compute() with none of them half updated.
    std::unique_ptr<QChart> chart = charts::createSpanProfileChart(profile, separator);

    QList<QList<QStandardItem*>> rows;
    for (const ProfileCase& c : profile.cases) {
        QList<QStandardItem*> items = {ResultTable::textItem(captionOf(c.loadCase))};
        namespace q = quantities;
        for (const auto& [quantity, value] :
             {std::pair{&q::temperature, c.temperature}, std::pair{&q::sag, c.sag}, std::pair{&q::tension, c.tension},
              std::pair{&q::verticalSag, c.verticalSag}})
            items << ResultTable::numberItem(quantityCell(*quantity, value, separator));
        // The bold row is the load case that the summary names beside the lowest clearance.
        if (c.loadCase == profile.deepestCase) ResultTable::setBold(items);
        rows << items;
    }
    table_->setRows(rows);
    chart_->setChart(std::move(chart));

    QString text = QString::fromUtf8("Кабель на %1 кН: наименьший габарит до земли %2 м (%3).")
                       .arg(cutText(profile.rating, separator), cutText(profile.lowestClearance, separator),
                            captionOf(profile.deepestCase));
    // Without a required clearance the summary ends after the lowest one. With it, clearanceHolds
    // must be set too, as it is dereferenced here.
    if (profile.clearance)
        text +=
            *profile.clearanceHolds
                ? QString::fromUtf8(" Требуемый габарит %1 м выдержан.").arg(cutText(*profile.clearance, separator))
                : QString::fromUtf8(" Требуемый габарит %1 м не выдержан.").arg(cutText(*profile.clearance, separator));
    summary()->setText(text);
}

}  // namespace cablesel::ui
