// The analysis windows driven as a user drives them: the menu "Анализ" of
// the main window clicked with the mouse, inputs typed key by key, on the
// offscreen platform, with the shipped catalogues in the working directory.
// The windows are linked in; AnalysisPluginTest loads the built plugin.
#include <sys/stat.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QAreaSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListView>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QScatterSeries>
#include <QSet>
#include <QStackedBarSeries>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include "analysis/RatingTable.h"
#include "analysis/SagWindow.h"
#include "analysis/SpanProfile.h"
#include "analysis/StringingTable.h"
#include "engine/CableType.h"
#include "engine/NumberText.h"
#include "tests/ui/AnalysisWindowTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/AnalysisMenu.h"
#include "ui/ErrorReporter.h"
#include "ui/Unit1.h"
#include "ui/analysis/AnalysisWindow.h"
#include "ui/analysis/ChartPanel.h"
#include "ui/analysis/ResultTable.h"

using cablesel::InputTexts;
using cablesel::testing::cut;
using cablesel::testing::headersOf;
using cablesel::testing::kMethodsItem;
using cablesel::testing::kRatingsItem;
using cablesel::testing::kRouteItem;
using cablesel::testing::kSagWindowItem;
using cablesel::testing::kSpanProfileItem;
using cablesel::testing::kStringingItem;
using cablesel::testing::LinkedAnalysisWindows;
using cablesel::testing::local;
using cablesel::testing::ModalAnswerer;
using cablesel::testing::options;
using cablesel::testing::quantityHeaders;
using cablesel::testing::rowOf;
using cablesel::testing::separator;
using cablesel::testing::shown;
using cablesel::testing::tableOf;
using cablesel::testing::typeInto;
using cablesel::ui::AnalysisWindow;
using cablesel::ui::ChartPanel;
using cablesel::ui::ResultTable;

namespace {

// Plain general formatting, used for the sag percentage, whereas ratings and clearances go through
// cut(). The suggested sag must read the same in the summary and in the main window's Edit2, so
// both checks use this helper.
QString general(double value) { return QString::fromStdString(cablesel::formatGeneral(value, separator())); }

// The outcome cell of a rating row. An error row dereferences row.error, so a row with that status
// must carry its text.
QString statusOf(const cablesel::RatingRow& row) {
    switch (row.status) {
        case cablesel::RatingStatus::selected: return QString::fromUtf8("выбран");
        case cablesel::RatingStatus::passes: return QString::fromUtf8("проходит");
        case cablesel::RatingStatus::fails: return QString::fromUtf8("не проходит");
        case cablesel::RatingStatus::error: return QString::fromUtf8("ошибка: ") + QString::fromStdString(*row.error);
    }
    // Each case above returns, so control gets here only with a status that has no case, and the
    // cell is then empty.
    return {};
}

namespace q = cablesel::quantities;

// What the rating table must show, from the engine's analysis.
QStringList expectedRatings(const cablesel::RatingTable& table) {
    // The cells stand in the column order of the window's table and are joined with the same "|"
    // as tableOf() uses, so the two lists compare row by row. A column that is moved or added has
    // to change here and in the header list of the ratings test together.
    QStringList rows;
    for (const cablesel::RatingRow& r : table.rows)
        rows << QStringList{shown(q::rating, r.rating),
                            shown(q::permissibleLoad, r.maxPermissibleLoad),
                            shown(q::designTension, r.designTension),
                            shown(q::utilisation, r.utilisationPercent),
                            shown(q::supportTension, r.supportTension),
                            shown(q::supportUtilisation, r.supportUtilisationPercent),
                            shown(q::longTermLoad, r.longTermLoad),
                            shown(q::longTermUtilisation, r.longTermUtilisationPercent),
                            shown(q::largestSag, r.largestSag),
                            shown(q::largestVerticalSag, r.largestVerticalSag),
                            statusOf(r)}
                    .join(u'|');
    return rows;
}

// Five cells a row, in the table's column order. The header of the last one depends on the number
// of wave returns, so the stringing test builds that header separately.
QStringList expectedStringing(const cablesel::StringingTable& table) {
    QStringList rows;
    for (const cablesel::StringingRow& r : table.rows)
        rows << QStringList{shown(q::temperature, r.temperature), shown(q::sag, r.sag), shown(q::tension, r.tension),
                            shown(q::supportTension, r.supportTension), shown(q::waveReturnTime, r.waveReturnTime)}
                    .join(u'|');
    return rows;
}

// Five cells a row: the rating, its sag intervals, the two limits and the error text. Intervals of
// 1 to 2 and 3 to 4 become one cell with two ranges separated by "; ", and a row without intervals
// reads "нет".
QStringList expectedSagWindow(const cablesel::SagWindow& window) {
    QStringList rows;
    for (const cablesel::SagWindowRow& r : window.rows) {
        QStringList windows;
        for (const cablesel::SagInterval& w : r.windows)
            windows << shown(q::sagWindows, w.from) + QString::fromUtf8(" – ") + shown(q::sagWindows, w.to);
        // A limit may have no value. It then reads "нет" rather than 0, which would pass for a
        // real sag.
        const auto orNone = [](const cablesel::Quantity& quantity, const std::optional<double>& v) {
            return v ? shown(quantity, *v) : QString::fromUtf8("нет");
        };
        // The error cell stays empty for a row without an error, so the joined text of such a row
        // ends in "|".
        rows << QStringList{shown(q::rating, r.rating),
                            windows.isEmpty() ? QString::fromUtf8("нет") : windows.join("; "),
                            orNone(q::tensionHoldsFrom, r.tensionFrom), orNone(q::clearanceHoldsTo, r.clearanceTo),
                            QString::fromStdString(r.error.value_or(""))}
                    .join(u'|');
    }
    return rows;
}

// One row per load case, in the order the engine gives them. fromUtf8() gets a bare pointer to the
// caption and reads up to the terminating zero, so the captions have to be zero-terminated.
QStringList expectedProfile(const cablesel::SpanProfile& profile) {
    QStringList rows;
    for (const cablesel::ProfileCase& c : profile.cases)
        rows << QStringList{QString::fromUtf8(cablesel::loadCaseCaption(c.loadCase).data()),
                            shown(q::temperature, c.temperature), shown(q::sag, c.sag), shown(q::tension, c.tension),
                            shown(q::verticalSag, c.verticalSag)}
                    .join(u'|');
    return rows;
}

// A column of numbers reads aligned: every number in it has as many
// decimals as the others.
void checkColumnsAligned(const ResultTable& table) {
    // The separator that the cells were formatted with. The count below takes it to be one
    // character long.
    const QString point = QString::fromStdString(separator());
    for (int column = 0; column < table.model()->columnCount(); ++column) {
        // Collects the different counts of decimals in one column. Cells "12.50" and "7.25" both
        // give 2 and the set keeps one entry; a cell "7" would add 0, and two entries fail the
        // check.
        QSet<qsizetype> decimals;
        for (int row = 0; row < table.model()->rowCount(); ++row) {
            const QString cell = table.model()->index(row, column).data().toString();
            bool number = false;
            QString(cell).replace(point, QStringLiteral(".")).toDouble(&number);
            // For "12,50" with a comma as the separator the size is 5 and the separator stands at
            // 2, so 5 - 2 - 1 gives 2 decimals. A number without a separator counts as 0.
            if (number) decimals << (cell.contains(point) ? cell.size() - cell.indexOf(point) - 1 : 0);
        }
        // A failed QVERIFY2 returns from this helper alone. The failure is recorded, but the
        // calling test goes on with its next statement.
        QVERIFY2(decimals.size() <= 1, qPrintable(headersOf(table)[column]));
    }
}

// The series of one kind, in the order the chart lists them. The tests lean on that order when
// they take front() or back(), so a change in the order of adding series to a chart can break
// them. The lines that bound an area belong to the area and are not found unless the chart lists
// them as series too.
template <typename Series>
QList<Series*> seriesOf(const ChartPanel& panel) {
    QList<Series*> found;
    for (QAbstractSeries* series : panel.chart()->series())
        if (auto* s = qobject_cast<Series*>(series)) found << s;
    return found;
}

// The tests ask whether a title is among these, so the order of the axes does not matter.
QStringList axisTitles(const ChartPanel& panel) {
    QStringList titles;
    for (QAbstractAxis* axis : panel.chart()->axes()) titles << axis->titleText();
    return titles;
}

}  // namespace

// Qt Test calls the private slots in turn, with init() before and cleanup() after each test
// function and each of its data rows, so no test sees the inputs or windows of another. A slot
// ending in _data supplies the rows for the slot of the same name. The tests mostly follow one
// path: type into the main window, open or recalculate an analysis window, run the engine's own
// analysis on the same texts and compare what is displayed with it. They therefore check the
// display and the wiring, not the engine's numbers.
class AnalysisWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachItemOpensItsWindowOnce();
    void ratingsShowTheEnginesTableAndChart_data();
    void ratingsShowTheEnginesTableAndChart();
    void windowsFollowTheMainCalculationOnly();
    void stringingTableTakesItsInputsAndRating();
    void sagWindowWaitsForItsClearanceThenSuggestsASag();
    void spanProfileShowsTheLowestClearance();
    void errorsAreShownAsTheMainWindowShowsThem_data();
    void errorsAreShownAsTheMainWindowShowsThem();
    void staleResultsAreGreyedAndSaySo_data();
    void staleResultsAreGreyedAndSaySo();
    void keyboardReachesEveryInputAndEscCloses();
    void everyInputTableAndChartHasAName();
    void tableIsCopiedAndSavedForSpreadsheets();
    void savingReportsAFullDiskAndRefusesAPipe();
    void chartIsSavedAsPng();

private:
    // Finds a control by type and object name anywhere below the main window. An unknown name ends
    // the whole run through qFatal(), so callers use the result without a null check.
    template <typename Widget>
    Widget* child(const char* name) const {
        auto* widget = form_->findChild<Widget*>(name);
        if (widget == nullptr) qFatal("no control %s", name);
        return widget;
    }
    QLineEdit* mainEdit(const char* name) const { return child<QLineEdit>(name); }

    // Chooses the menu item with the mouse and returns the window it shows.
    AnalysisWindow* open(const QString& item, const char* windowName) {
        cablesel::testing::chooseMenuItem(form_->menuBar(), cablesel::testing::kAnalysisMenu, item);
        // The analysis windows are children of the main window, so they can be found by object
        // name. A window that was opened and closed before is found again in the same way.
        auto* window = form_->findChild<AnalysisWindow*>(windowName);
        // Waits until the window is exposed, because mouse and key events sent earlier could miss
        // it. Failing here ends the run, since the tests use the returned pointer unchecked.
        if (window == nullptr || !QTest::qWaitForWindowExposed(window)) qFatal("no window %s", windowName);
        return window;
    }
    // Takes the first table found below the window, which relies on the window having one
    // ResultTable. The result is null if there is none.
    static ResultTable* tableOfWindow(const AnalysisWindow* window) { return window->findChild<ResultTable*>(); }
    static ChartPanel* chartOfWindow(const AnalysisWindow* window) { return window->findChild<ChartPanel*>(); }
    // The text is read at the time of the call. A summary needed for a later comparison must be
    // fetched before the next calculation.
    static QString summaryOf(const AnalysisWindow* window) { return window->findChild<QLabel*>("Summary")->text(); }
    static void clickButton(const QWidget* window, const char* name) {
        QTest::mouseClick(window->findChild<QPushButton*>(name), Qt::LeftButton);
    }
    // Return in an input calculates, while typeInto() alone leaves the last results standing. With
    // several inputs to set, the tests type the others first and use this for the last one, so
    // that a single calculation takes them together.
    static void typeAndPressEnter(QWidget* input, const QString& text) {
        typeInto(input, text);
        QTest::keyClick(input, Qt::Key_Return);
    }
    // The click returns after the button's handler has run. Where a calculation is expected to end
    // in a message box, the ModalAnswerer has to exist before this call, since the box is answered
    // while the click is still in progress.
    void clickMainCalculate() { QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton); }
    // Reads the controls as they stand now. Expected values are right only if this is called after
    // the typing and before the inputs are changed again.
    InputTexts mainTexts() const { return cablesel::testing::mainInputTexts(*form_); }
    QStringList mainWindowState() const { return main_->state(); }

    // Owns the main window of the running test together with its catalogue folder; form_ merely
    // points into it and is valid between init() and cleanup().
    std::unique_ptr<cablesel::testing::AnalysisTestMainWindow> main_;
    TForm1* form_ = nullptr;
};

// Gives the test a new main window with its default inputs. Creating it also changes the working
// directory to a fresh copy of the catalogues, so relative paths in a test do not refer to the
// folder the program was started from.
void AnalysisWindowsTest::init() {
    main_ = std::make_unique<cablesel::testing::AnalysisTestMainWindow>();
    form_ = main_->form();
}

// Runs after a failed test as well. The borrowed pointer is cleared before its owner goes;
// destroying the owner closes the main window first and then restores the working directory.
void AnalysisWindowsTest::cleanup() {
    form_ = nullptr;
    main_.reset();
}

void AnalysisWindowsTest::eachItemOpensItsWindowOnce() {
    const std::pair<QString, const char*> items[] = {
        {kRatingsItem, "RatingsWindow"},     {kStringingItem, "StringingWindow"},
        {kSagWindowItem, "SagWindowWindow"}, {kSpanProfileItem, "SpanProfileWindow"},
        {kRouteItem, "RouteWindow"},         {kMethodsItem, "MethodComparisonWindow"},
    };
    // Compared again after the last window: opening analyses must not change the main window's
    // tab, result label or inputs.
    const QStringList mainBefore = mainWindowState();
    for (const auto& [item, name] : items) {
        AnalysisWindow* first = open(item, name);
        // The main window has to stay usable beside its analyses; a modal window would block the
        // clicks that the other tests make there.
        QVERIFY(!first->isModal());
        // The menu item is the window's title plus an ellipsis, so a text changed in one place has
        // to be changed in the other.
        QCOMPARE(first->windowTitle() + u'…', item);
        // Chosen again, the same window comes to the front.
        AnalysisWindow* again = open(item, name);
        QCOMPARE(again, first);
        // Counts hidden windows too, so a second window created behind the first would be noticed.
        QCOMPARE(form_->findChildren<AnalysisWindow*>(name).size(), 1);
        // Resizable, with room for its table and chart.
        QVERIFY(first->minimumSize().width() >= 600 && first->maximumSize().width() > 4000);
    }
    // With one window per item, six items leave six windows. An extra one under another name,
    // which the count inside the loop cannot see, would show up here.
    QCOMPARE(form_->findChildren<AnalysisWindow*>().size(), 6);
    QCOMPARE(mainWindowState(), mainBefore);
}

void AnalysisWindowsTest::ratingsShowTheEnginesTableAndChart_data() {
    QTest::addColumn<QString>("span");
    QTest::addColumn<QString>("icingRegion");
    QTest::addColumn<QString>("cableType");
    QTest::addColumn<QString>("fibreCount");
    QTest::newRow("window defaults") << "50"
                                     << "2"
                                     << "ZV-1"
                                     << "16";
    // The span goes through local(), so with a decimal comma it is typed as "80,5", as a user
    // would enter it.
    QTest::newRow("QR-2, 96 fibres over 80,5 m") << local("80.5") << "3"
                                                 << "QR-2"
                                                 << "96";
    QTest::newRow("nothing fits: 300 m in icing region 7") << "300"
                                                           << "7"
                                                           << "ZV-1"
                                                           << "16";
}

void AnalysisWindowsTest::ratingsShowTheEnginesTableAndChart() {
    QFETCH(QString, span);
    QFETCH(QString, icingRegion);
    QFETCH(QString, cableType);
    QFETCH(QString, fibreCount);
    // The inputs are typed before the window is opened, because opening calculates from the main
    // window's texts at that moment.
    typeInto(mainEdit("Edit1"), span);
    typeInto(child<QComboBox>("ComboBox2"), icingRegion);
    typeInto(child<QComboBox>("ComboBox4"), cableType);
    typeInto(mainEdit("Edit3"), fibreCount);

    AnalysisWindow* window = open(kRatingsItem, "RatingsWindow");
    const cablesel::RatingTable expected = cablesel::computeRatingTable(mainTexts(), options());
    const ResultTable* table = tableOfWindow(window);
    // Besides the texts, this fixes the number and order of the rows. A mismatch ends the test
    // here, so the loops below can use a table row number as an index into expected.rows.
    QCOMPARE(tableOf(*table), expectedRatings(expected));
    // Named as the quantity table names them, each column aligned.
    QCOMPARE(headersOf(*table),
             quantityHeaders({&q::rating, &q::permissibleLoad, &q::designTension, &q::utilisation, &q::supportTension,
                              &q::supportUtilisation, &q::longTermLoad, &q::longTermUtilisation, &q::largestSag,
                              &q::largestVerticalSag, &q::outcome}));
    checkColumnsAligned(*table);
    // The verdict is optional and is dereferenced unchecked, so the inputs of each data row must
    // be ones for which the engine gives a verdict.
    QCOMPARE(summaryOf(window), QString::fromUtf8("Итог расчёта: ") + QString::fromStdString(*expected.verdict));
    // Column 3 is the utilisation. The header is read raw here, with its line breaks, and the
    // percent sign has to be at its very end.
    const QString units = table->model()->headerData(3, Qt::Horizontal).toString();
    QVERIFY2(units.endsWith(u'%'), qPrintable(units));

    // The selected row is marked, the failing ones stand out.
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const QModelIndex cell = table->model()->index(row, 0);
        const cablesel::RatingStatus status = expected.rows[static_cast<std::size_t>(row)].status;
        // Bold belongs to the selected row alone, while a background is set for both selected and
        // failing rows. Rows that pass or could not be calculated must have neither.
        QCOMPARE(cell.data(Qt::FontRole).value<QFont>().bold(), status == cablesel::RatingStatus::selected);
        QCOMPARE(cell.data(Qt::BackgroundRole).isValid(),
                 status == cablesel::RatingStatus::selected || status == cablesel::RatingStatus::fails);
    }

    // One bar per rating at its utilisation, and the 100 % line.
    const ChartPanel* chart = chartOfWindow(window);
    QVERIFY(chart->view()->renderHints().testFlag(QPainter::Antialiasing));
    const QList<QStackedBarSeries*> bars = seriesOf<QStackedBarSeries>(*chart);
    QCOMPARE(bars.size(), 1);
    for (std::size_t row = 0; row < expected.rows.size(); ++row) {
        // In a stacked series a rating's bar is the sum of its values over the bar sets. With
        // three sets holding 0, 87.5 and 0 at this row the height is 87.5, so the check holds
        // however the ratings are divided among the sets.
        double height = 0;
        for (const QBarSet* set : bars.front()->barSets()) height += set->at(static_cast<int>(row));
        QCOMPARE(height, expected.rows[row].utilisationPercent);
    }
    const QList<QLineSeries*> lines = seriesOf<QLineSeries>(*chart);
    // The limit must be the one line series of the chart; its first point has to lie at 100 on the
    // utilisation axis.
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.front()->at(0).y(), 100.0);
    QVERIFY(axisTitles(*chart).contains(QString::fromUtf8("Загрузка, %")));
}

void AnalysisWindowsTest::windowsFollowTheMainCalculationOnly() {
    AnalysisWindow* ratings = open(kRatingsItem, "RatingsWindow");
    AnalysisWindow* stringing = open(kStringingItem, "StringingWindow");
    // Both tables are kept as text, so the later comparisons are not affected when the windows
    // rebuild their models.
    const QStringList ratingsBefore = tableOf(*tableOfWindow(ratings));
    const QStringList stringingBefore = tableOf(*tableOfWindow(stringing));

    // Typing into the main window calculates nothing.
    typeInto(mainEdit("Edit1"), "70");
    QCOMPARE(tableOf(*tableOfWindow(ratings)), ratingsBefore);

    // A failed calculation leaves the analyses as they were: one box only.
    typeInto(child<QComboBox>("ComboBox2"), "abc");
    {
        // One answer is supplied for one expected box. With two analysis windows open, a second
        // box would mean that a window reported the main window's failure again.
        ModalAnswerer answerer({ModalAnswerer::pressOkOrYes});
        clickMainCalculate();
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().front().text, QString("'abc' is not a valid integer value."));
    }
    QCOMPARE(tableOf(*tableOfWindow(ratings)), ratingsBefore);
    QCOMPARE(tableOf(*tableOfWindow(stringing)), stringingBefore);

    // A successful one brings every open window up to date.
    typeInto(child<QComboBox>("ComboBox2"), "3");
    // The texts are now a span of 70 and icing region 3, and both open windows must recalculate
    // without being touched.
    clickMainCalculate();
    QCOMPARE(tableOf(*tableOfWindow(ratings)), expectedRatings(cablesel::computeRatingTable(mainTexts(), options())));
    QCOMPARE(tableOf(*tableOfWindow(stringing)),
             expectedStringing(cablesel::computeStringingTable(mainTexts(), options(), {})));
    // Guards the comparisons above: if the new inputs gave the old table, a window that did not
    // update would pass as well.
    QVERIFY(tableOf(*tableOfWindow(ratings)) != ratingsBefore);

    // A window's own "Рассчитать" takes the texts as they stand, calculated
    // or not.
    typeInto(mainEdit("Edit1"), "90");
    // The main calculation was last run at 70. The window must read 90 straight from the input,
    // without the main button being clicked.
    clickButton(ratings, "Calculate");
    QCOMPARE(tableOf(*tableOfWindow(ratings)), expectedRatings(cablesel::computeRatingTable(mainTexts(), options())));
}

void AnalysisWindowsTest::stringingTableTakesItsInputsAndRating() {
    AnalysisWindow* window = open(kStringingItem, "StringingWindow");
    const ResultTable* table = tableOfWindow(window);
    // Empty parameters mean the engine's defaults, so this also checks that the window starts with
    // the same temperatures, step and number of returns.
    QCOMPARE(tableOf(*table), expectedStringing(cablesel::computeStringingTable(mainTexts(), options(), {})));
    // The header of the wave return column contains the number of returns, 3 by default, and so
    // comes from its own function instead of the quantity table.
    QCOMPARE(headersOf(*table), quantityHeaders({&q::temperature, &q::sag, &q::tension, &q::supportTension})
                                    << QString::fromStdString(cablesel::waveReturnTimeHeader(3)));
    checkColumnsAligned(*table);

    // The chart: a point per row on both curves, the installation marked.
    const ChartPanel* chart = chartOfWindow(window);
    QCOMPARE(seriesOf<QLineSeries>(*chart).front()->count(), table->model()->rowCount());
    // One marker on each of the two curves. The first must sit at 20 °C, the installation
    // temperature.
    QCOMPARE(seriesOf<QScatterSeries>(*chart).size(), 2);
    QCOMPARE(seriesOf<QScatterSeries>(*chart).front()->at(0).x(), 20.0);
    QVERIFY(axisTitles(*chart).contains(QString::fromUtf8("Температура воздуха, °C")));
    QVERIFY(axisTitles(*chart).contains(QString::fromUtf8("Натяжение, кН")));

    // Typed with the user's separator; Enter in an input calculates.
    typeInto(window->findChild<QLineEdit*>("TemperatureFrom"), "-10");
    typeInto(window->findChild<QLineEdit*>("TemperatureTo"), "30");
    typeInto(window->findChild<QLineEdit*>("Returns"), "5");
    typeAndPressEnter(window->findChild<QLineEdit*>("TemperatureStep"), local("2.5"));
    // Mirrors what was just typed. The rating is left unset until one is picked from the list
    // below.
    cablesel::StringingParameters parameters;
    parameters.temperatureFrom = -10;
    parameters.temperatureTo = 30;
    parameters.temperatureStep = 2.5;
    parameters.returns = 5;
    QCOMPARE(tableOf(*table), expectedStringing(cablesel::computeStringingTable(mainTexts(), options(), parameters)));
    // Read raw, because headersOf() would turn the line breaks into spaces. The 5 shows that the
    // header follows the typed number of returns.
    QCOMPARE(table->model()->headerData(4, Qt::Horizontal).toString(),
             QString::fromUtf8("Время 5\nвозвратов\nволны, с"));
    // From -10 to 30 is 40 degrees; at a step of 2.5 that makes 16 steps, and counting both ends
    // gives 17 rows.
    QCOMPARE(table->model()->rowCount(), 17);

    // Another rating, picked from the list with the mouse.
    auto* rating = window->findChild<QComboBox*>("Rating");
    // The popup is a window of its own, so it has to be exposed before its entries can be clicked.
    // visualRect() gives the place of the fourth entry in viewport coordinates, which is why the
    // click goes to the viewport.
    rating->showPopup();
    QAbstractItemView* list = rating->view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(3, 0)).center());
    // The entry's data holds the number itself, while its text is a formatted form with the unit.
    // The engine has to be given the data, or a rounded rating could be looked up.
    const double chosen = rating->currentData().toDouble();
    QCOMPARE(rating->currentText(), cut(chosen) + QString::fromUtf8(" кН"));
    // No button is clicked after the choice: picking a rating calculates at once and keeps the
    // typed temperatures and returns.
    parameters.rating = chosen;
    QCOMPARE(tableOf(*table), expectedStringing(cablesel::computeStringingTable(mainTexts(), options(), parameters)));
    QVERIFY(summaryOf(window).startsWith(QString::fromUtf8("Кабель на %1 кН").arg(cut(chosen))));
}

void AnalysisWindowsTest::sagWindowWaitsForItsClearanceThenSuggestsASag() {
    const QStringList mainBefore = mainWindowState();
    AnalysisWindow* window = nullptr;
    {
        // Opened without a clearance, it asks for one and shows no error.
        ModalAnswerer answerer({});
        // The answerer has no answers to give and merely records, so a message box that appears
        // during opening would be found in seen().
        window = open(kSagWindowItem, "SagWindowWindow");
        QVERIFY(answerer.seen().isEmpty());
    }
    QCOMPARE(tableOfWindow(window)->model()->rowCount(), 0);
    QVERIFY(summaryOf(window).contains(QString::fromUtf8("габарит")));
    auto* useSag = window->findChild<QPushButton*>("UseSag");
    // Without a calculated suggestion there is nothing to transfer, so the button stays disabled
    // until the calculation below succeeds.
    QVERIFY(!useSag->isEnabled());
    {
        ModalAnswerer answerer({ModalAnswerer::pressOkOrYes});
        // The same empty clearance that opening accepts quietly is an error once the user asks for
        // a calculation.
        clickButton(window, "Calculate");
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().front().text, QString::fromUtf8("Требуемый габарит до земли должен быть больше 0 м."));
    }

    typeInto(window->findChild<QLineEdit*>("GroundRise"), local("0.5"));
    typeAndPressEnter(window->findChild<QLineEdit*>("Clearance"), "12");
    // 12 and 0.5 are the values typed above. Nothing is typed for 0.1 and 10, so they have to
    // agree with what the window's other inputs contain when it opens.
    const cablesel::SagWindow expected = cablesel::computeSagWindow(mainTexts(), options(), {12, 0.5, 0.1, 10});
    // Must come before the checks below, which dereference the recommendation.
    QVERIFY(expected.recommended.has_value());
    QCOMPARE(tableOf(*tableOfWindow(window)), expectedSagWindow(expected));
    QCOMPARE(headersOf(*tableOfWindow(window)),
             quantityHeaders({&q::rating, &q::sagWindows, &q::tensionHoldsFrom, &q::clearanceHoldsTo, &q::error}));
    QCOMPARE(summaryOf(window),
             QString::fromUtf8("Рекомендуется кабель на %1 кН со стрелой провиса %2 % длины пролёта при +20 °C.")
                 .arg(cut(expected.recommended->rating), general(expected.recommended->sagPercent)));

    // The chart shows the recommended row, its windows shaded.
    const ChartPanel* chart = chartOfWindow(window);
    QVERIFY(
        chart->chart()->title().contains(QString::fromUtf8("Кабель на %1 кН").arg(cut(expected.recommended->rating))));
    // The recommendation names its cable by slot, not by row, so the row is searched for. The loop
    // has no end test and relies on the recommended slot being among the rows.
    std::size_t recommendedRow = 0;
    while (expected.rows[recommendedRow].slot != expected.recommended->slot) ++recommendedRow;
    // One shaded area for each sag interval of the recommended row.
    QCOMPARE(static_cast<std::size_t>(seriesOf<QAreaSeries>(*chart).size()),
             expected.rows[recommendedRow].windows.size());
    QVERIFY(axisTitles(*chart).contains(QString::fromUtf8("Габарит до земли, м")));
    // Another row, clicked in the table, gets its own chart.
    QTableView* view = tableOfWindow(window)->view();
    // Picks a row that differs from the recommended one: row 1 if the recommendation is row 0,
    // otherwise row 0. The table therefore needs at least two rows.
    const int other = recommendedRow == 0 ? 1 : 0;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(other, 0)).center());
    QVERIFY(chartOfWindow(window)->chart()->title().contains(
        QString::fromUtf8("Кабель на %1 кН").arg(cut(expected.rows[static_cast<std::size_t>(other)].rating))));

    // "Подставить стрелу" writes the suggestion into the main window's sag
    // box, as typed there; nothing is calculated.
    QVERIFY(useSag->isEnabled());
    // The chart now shows another row, yet the button still transfers the recommendation and not
    // the row that was clicked.
    QTest::mouseClick(useSag, Qt::LeftButton);
    QCOMPARE(mainEdit("Edit2")->text(), general(expected.recommended->sagPercent));
    QStringList mainAfter = mainWindowState();
    // The sag box held 1 before, so this puts that text back in the copied state; everything else,
    // the result label included, must then be unchanged. The "=" in the pattern keeps it from
    // matching names such as Edit20.
    mainAfter.replaceInStrings(QRegularExpression("^Edit2=.*"), "Edit2=1");
    QCOMPARE(mainAfter, mainBefore);
}

void AnalysisWindowsTest::spanProfileShowsTheLowestClearance() {
    AnalysisWindow* window = open(kSpanProfileItem, "SpanProfileWindow");
    QCOMPARE(tableOf(*tableOfWindow(window)),
             expectedProfile(cablesel::computeSpanProfile(mainTexts(), options(), {})));

    typeInto(window->findChild<QLineEdit*>("GroundRise"), local("1.5"));
    typeAndPressEnter(window->findChild<QLineEdit*>("Clearance"), "12");
    cablesel::SpanProfileParameters parameters;
    parameters.groundRise = 1.5;
    parameters.clearance = 12;
    const cablesel::SpanProfile profile = cablesel::computeSpanProfile(mainTexts(), options(), parameters);
    QCOMPARE(tableOf(*tableOfWindow(window)), expectedProfile(profile));
    QCOMPARE(headersOf(*tableOfWindow(window)),
             quantityHeaders({&q::loadCase, &q::temperature, &q::sag, &q::tension, &q::verticalSag}));
    checkColumnsAligned(*tableOfWindow(window));
    QVERIFY2(summaryOf(window).contains(
                 QString::fromUtf8("наименьший габарит до земли %1 м").arg(cut(profile.lowestClearance))),
             qPrintable(summaryOf(window)));
    // clearanceHolds has a value because a required clearance was typed; with that input left
    // empty it should not be dereferenced like this.
    QVERIFY(summaryOf(window).contains(*profile.clearanceHolds ? QString::fromUtf8("выдержан.")
                                                               : QString::fromUtf8("не выдержан.")));

    // Poles, ground, required clearance, six cases and the dimension line;
    // the lowest clearance is written on the chart.
    const ChartPanel* chart = chartOfWindow(window);
    // 2 poles, 1 ground line, 1 clearance line, 6 load cases and 1 dimension line make 11. A new
    // line on the chart has to be added to this sum.
    QCOMPARE(seriesOf<QLineSeries>(*chart).size(), 2 + 1 + 1 + 6 + 1);
    QVERIFY(chart->chart()->title().contains(
        QString::fromUtf8("наименьший габарит до земли %1 м").arg(cut(profile.lowestClearance))));
    // The dimension line is found by being the last line series, so lines added after it would be
    // taken for it.
    const QLineSeries* dimension = seriesOf<QLineSeries>(*chart).back();
    // The line runs from the ground up to the cable at its lowest. For a suspension height of 16
    // m, a largest vertical sag of 2 m and the typed ground rise of 1.5 m, its length would be 16
    // - 2 - 1.5 = 12.5 m.
    QCOMPARE(dimension->at(1).y() - dimension->at(0).y(), profile.suspensionHeight - profile.largestVerticalSag - 1.5);
    QVERIFY(axisTitles(*chart).contains(QString::fromUtf8("Расстояние от опоры, м")));
}

// A row puts its faulty text either into a control of the main window or into an input of the
// analysis window, and gives the message expected for it.
void AnalysisWindowsTest::errorsAreShownAsTheMainWindowShowsThem_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("mainInput");
    QTest::addColumn<QString>("mainText");
    QTest::addColumn<QString>("windowInput");
    QTest::addColumn<QString>("windowText");
    QTest::addColumn<QString>("message");
    QTest::newRow("icing region abc, all ratings") << kRatingsItem << "RatingsWindow"
                                                   << "ComboBox2"
                                                   << "abc"
                                                   << ""
                                                   << ""
                                                   << "'abc' is not a valid integer value.";
    // One more than the largest permitted number of fibres, so the row tests the limit itself.
    QTest::newRow("145 fibres, the span profile")
        << kSpanProfileItem << "SpanProfileWindow"
        << "Edit3"
        << "145"
        << ""
        << "" << QString::fromUtf8("Число волокон должно быть не больше 144.");
    QTest::newRow("a step of 0") << kStringingItem << "StringingWindow"
                                 << ""
                                 << ""
                                 << "TemperatureStep"
                                 << "0" << QString::fromUtf8("Шаг температуры должен быть больше 0.");
    // The typed text and the expected message both use the user's separator, since the message
    // quotes the input as it was entered.
    QTest::newRow("returns typed as a fraction")
        << kStringingItem << "StringingWindow"
        << ""
        << ""
        << "Returns" << local("2.5") << QString("'%1' is not a valid integer value.").arg(local("2.5"));
    // The start of the range keeps the window's own value, which is above 0, so an end of 0 turns
    // the range round.
    QTest::newRow("a sag range upside down")
        << kSagWindowItem << "SagWindowWindow"
        << ""
        << ""
        << "SagTo"
        << "0" << QString::fromUtf8("Начальная стрела провиса должна быть меньше конечной.");
    QTest::newRow("a clearance that is no number") << kSpanProfileItem << "SpanProfileWindow"
                                                   << ""
                                                   << ""
                                                   << "Clearance"
                                                   << "abc"
                                                   << "'abc' is not a valid floating point value.";
}

void AnalysisWindowsTest::errorsAreShownAsTheMainWindowShowsThem() {
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, mainInput);
    QFETCH(QString, mainText);
    QFETCH(QString, windowInput);
    QFETCH(QString, windowText);
    QFETCH(QString, message);
    if (mainInput == "Edit1") {
        // Nothing fits: the icing region too.
        typeInto(child<QComboBox>("ComboBox2"), "7");
        typeInto(child<QComboBox>("ComboBox3"), "7");
    }
    // Looked up as a plain QWidget, because the control may be a line edit or a combo box.
    if (!mainInput.isEmpty()) typeInto(child<QWidget>(qPrintable(mainInput)), mainText);
    // Taken after the faulty text is typed, so the comparison at the end covers what the error
    // changes and not the typing.
    const QStringList mainBefore = mainWindowState();

    // Must exist before the window is opened: with a fault in the main window, the box already
    // appears while open() is running.
    ModalAnswerer answerer({ModalAnswerer::pressOkOrYes});
    AnalysisWindow* shown = nullptr;
    if (windowInput.isEmpty()) {
        shown = open(item, qPrintable(window));
    } else {
        shown = open(item, qPrintable(window));
        typeInto(shown->findChild<QLineEdit*>(qPrintable(windowInput)), windowText);
        // The sag window also rejects a calculation without a clearance. A valid 10 leaves the
        // row's own input as the single fault.
        if (window == "SagWindowWindow") typeInto(shown->findChild<QLineEdit*>("Clearance"), "10");
        clickButton(shown, "Calculate");
    }
    // One fault gives one box, and the checks below require it to have the application's name as
    // its caption, the critical icon and a lone OK button.
    QCOMPARE(answerer.seen().size(), 1);
    const cablesel::testing::SeenMessageBox& box = answerer.seen().front();
    QCOMPARE(box.text, message);
    QCOMPARE(box.caption, QCoreApplication::applicationName());
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{"OK"});
    // An error must not close the window, so that the user can correct the input there.
    QVERIFY(shown->isVisible());
    QCOMPARE(mainWindowState(), mainBefore);
}

void AnalysisWindowsTest::staleResultsAreGreyedAndSaySo_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::newRow("the stringing table") << kStringingItem << "StringingWindow";
    QTest::newRow("the span profile") << kSpanProfileItem << "SpanProfileWindow";
}

// What a window shows while it is not current: the table as it was, greyed,
// and the reason in its notice; calculated again, it is current.
void AnalysisWindowsTest::staleResultsAreGreyedAndSaySo() {
    QFETCH(QString, item);
    QFETCH(QString, window);
    // The local name hides the formatting helper shown() for the rest of this function.
    AnalysisWindow* shown = open(item, qPrintable(window));
    ResultTable* table = tableOfWindow(shown);
    auto* notice = shown->findChild<QLabel*>("StaleNotice");
    const auto rowsShown = [&] { return tableOf(*table); };
    // Three signs have to agree: the window's own flag, the enabled table and the hidden notice.
    // isHidden() asks about the notice itself, whereas isVisible() would also depend on its
    // parents being visible.
    const auto current = [&] { return !shown->isStale() && table->isEnabled() && notice->isHidden(); };
    QVERIFY(current());
    const auto before = rowsShown();

    // A main calculation that selects no cable is no error here: the window
    // asks for a rating and keeps its table, greyed.
    {
        // No answers are supplied, because this calculation must finish without a box: finding no
        // suitable cable is a result, not a failure.
        ModalAnswerer answerer({});
        typeInto(child<QComboBox>("ComboBox2"), "7");
        typeInto(child<QComboBox>("ComboBox3"), "7");
        typeInto(mainEdit("Edit1"), "300");
        clickMainCalculate();
        QVERIFY(answerer.seen().isEmpty());
    }
    QVERIFY(shown->isStale());
    QVERIFY(!table->isEnabled());
    QVERIFY(!notice->isHidden());
    QVERIFY2(notice->text().contains(QString::fromUtf8("выберите номинал")), qPrintable(notice->text()));
    // The old rows must still be there, not merely some rows: the user can go on reading the last
    // result while it is greyed.
    QCOMPARE(rowsShown(), before);

    // The rating the user chooses is calculated and kept.
    auto* rating = shown->findChild<QComboBox*>("Rating");
    // The list is operated from the keyboard. One press of Down moves to another entry, which
    // calculates immediately and so makes the window current again.
    rating->setFocus();
    QTest::keyClick(rating, Qt::Key_Down);
    QVERIFY(current());
    const QString chosen = rating->currentText();
    // The main inputs still select no cable. The window stays current because it holds on to the
    // user's rating instead of asking for one again.
    clickMainCalculate();
    QVERIFY(current());
    QCOMPARE(rating->currentText(), chosen);

    // A main calculation that fails: the error box is the main window's,
    // the window says that it shows the last result.
    {
        ModalAnswerer answerer({ModalAnswerer::pressOkOrYes});
        typeInto(child<QComboBox>("ComboBox2"), "abc");
        clickMainCalculate();
        QCOMPARE(answerer.seen().size(), 1);
    }
    QVERIFY(shown->isStale() && !table->isEnabled());
    QVERIFY2(notice->text().contains(QString::fromUtf8("Расчёт главного окна не выполнен")),
             qPrintable(notice->text()));
    // Repairs the icing region alone; the chosen rating still applies, so the next successful main
    // calculation is enough to clear the notice.
    typeInto(child<QComboBox>("ComboBox2"), "7");
    clickMainCalculate();
    QVERIFY(current());

    // Its own input typed over: stale until "Рассчитать".
    auto* input = shown->findChildren<QLineEdit*>().front();
    typeInto(input, input->text() + "0");
    QVERIFY(shown->isStale() && !table->isEnabled());
    QVERIFY2(notice->text().contains(QString::fromUtf8("нажмите «Рассчитать»")), qPrintable(notice->text()));
}

void AnalysisWindowsTest::keyboardReachesEveryInputAndEscCloses() {
    typeInto(mainEdit("Edit1"), "60");
    for (const auto& [item, name] : {std::pair{kStringingItem, "StringingWindow"},
                                     {kSagWindowItem, "SagWindowWindow"},
                                     {kSpanProfileItem, "SpanProfileWindow"},
                                     {kRatingsItem, "RatingsWindow"}}) {
        ModalAnswerer quiet({});
        AnalysisWindow* window = open(item, name);
        // The starting point for a window that has no inputs of its own; otherwise the walk starts
        // at the first input.
        QWidget* first = window->findChild<QPushButton*>("Calculate");
        QList<QWidget*> inputs;
        // Only named line edits and combo boxes count as inputs, so an unnamed editor inside a
        // combo box is not demanded as a separate stop.
        for (QWidget* input : window->findChildren<QWidget*>())
            if (!input->accessibleName().isEmpty() &&
                (qobject_cast<QLineEdit*>(input) || qobject_cast<QComboBox*>(input)))
                inputs << input;
        if (!inputs.isEmpty()) first = inputs.front();
        first->setFocus();
        QSet<QWidget*> reached;
        // Forty presses have to be enough to go round the window's controls; one with more stops
        // needs a higher number. Going round twice does no harm, because the set ignores repeats.
        // The focus is recorded before each press, so the starting control counts too.
        for (int i = 0; i < 40; ++i) {
            reached.insert(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (QWidget* input : inputs) QVERIFY2(reached.contains(input), qPrintable(input->objectName()));
        for (const char* control : {"Calculate", "SaveCsv", "SaveImage"})
            QVERIFY2(reached.contains(window->findChild<QWidget*>(control)), control);
        // The table has to be a stop and must also let Tab leave it, or controls that come after
        // it would not be reached.
        QVERIFY(reached.contains(tableOfWindow(window)->view()));

        // Sent to whichever control has the focus after the walk, so Esc has to work from there
        // and not just from the window itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Closed means hidden, not destroyed: the same pointer is used again below when the menu
        // item brings the window back.
        QVERIFY(!window->isVisible());
        // Opened again, it computes from the texts as they are now.
        typeInto(mainEdit("Edit1"), "65");
        open(item, name);
        QVERIFY(window->isVisible());
        // Restores the starting span for the next window. Typing calculates nothing, so the window
        // just reopened keeps its results for 65.
        typeInto(mainEdit("Edit1"), "60");
    }
    AnalysisWindow* ratings = form_->findChild<AnalysisWindow*>("RatingsWindow");
    // The main window reads 60 again by now, while the ratings were last calculated at 65. The
    // span is therefore set by hand in the copied texts before the expected table is computed.
    InputTexts at65 = mainTexts();
    at65.span = "65";
    QCOMPARE(tableOf(*tableOfWindow(ratings)), expectedRatings(cablesel::computeRatingTable(at65, options())));
}

void AnalysisWindowsTest::everyInputTableAndChartHasAName() {
    ModalAnswerer quiet({});
    for (const auto& [item, name] : {std::pair{kRatingsItem, "RatingsWindow"},
                                     {kStringingItem, "StringingWindow"},
                                     {kSagWindowItem, "SagWindowWindow"},
                                     {kSpanProfileItem, "SpanProfileWindow"},
                                     {kRouteItem, "RouteWindow"},
                                     {kMethodsItem, "MethodComparisonWindow"}}) {
        AnalysisWindow* window = open(item, name);
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // A combo box is checked as a whole, so the line edit inside one is exempt. Other
            // widgets, such as buttons and labels, are not checked here.
            const bool needsName =
                (qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control->parent())) ||
                qobject_cast<QComboBox*>(control) || qobject_cast<QTableView*>(control) ||
                qobject_cast<QChartView*>(control);
            if (needsName)
                QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(QString(name) + " " + control->objectName()));
        }
        // Each caption is its input's label.
        for (QLabel* caption : window->findChildren<QLabel*>())
            if (caption->buddy() != nullptr) QCOMPARE(caption->text(), caption->buddy()->accessibleName() + u':');
    }
}

void AnalysisWindowsTest::tableIsCopiedAndSavedForSpreadsheets() {
    AnalysisWindow* window = open(kRatingsItem, "RatingsWindow");
    ResultTable* table = tableOfWindow(window);
    QTableView* view = table->view();

    // Two rows picked with the mouse, copied with Ctrl+C.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(table->model()->index(1, 0)).center());
    // The second click lands in column 3 and the first in column 0, yet complete rows are
    // expected, so the selection must work by rows.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      view->visualRect(table->model()->index(2, 3)).center());
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // Copied rows come without headers, with tabs between the cells and a line break after each
    // row, the last one included.
    QCOMPARE(QApplication::clipboard()->text(),
             rowOf(*table, 1).join(u'\t') + u'\n' + rowOf(*table, 2).join(u'\t') + u'\n');

    // The whole table with its one-line headers.
    clickButton(window, "CopyTable");
    const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    // One header line and one line per row. A line break left inside a header would raise the
    // count.
    QCOMPARE(lines.size(), table->model()->rowCount() + 1);
    QVERIFY2(lines.front().startsWith(QString::fromUtf8("Номинал, кН\tДопустимая нагрузка, кН\t")),
             qPrintable(lines.front()));
    QCOMPARE(lines.back(), rowOf(*table, table->model()->rowCount() - 1).join(u'\t'));

    // Saved through the file dialog, the name typed without its suffix.
    QTemporaryDir folder;
    // A name outside ASCII, to show that the path survives the dialog. The suffix is left out, and
    // the file is expected under the name with ".csv" added.
    const QString typed = folder.filePath(QString::fromUtf8("марки"));
    ModalAnswerer answerer({[&](QWidget& dialog) { cablesel::testing::chooseFileInDialog(dialog, typed); }});
    clickButton(window, "SaveCsv");
    // Shows that the file dialog did open and was dealt with. The dialog is not recorded in
    // seen(), which holds message boxes, so the empty list on the next line means that saving
    // raised no box.
    QVERIFY(answerer.answeredAll());
    QVERIFY(answerer.seen().isEmpty());
    QFile saved(typed + ".csv");
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // The file starts with the three bytes of the UTF-8 byte order mark, by which spreadsheet
    // programs recognise the encoding. mid(3) below drops them, or they would stick to the first
    // header.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList csv = QString::fromUtf8(bytes.mid(3)).split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(csv.size(), table->model()->rowCount() + 1);
    QVERIFY(csv.front().startsWith(QString::fromUtf8("Номинал, кН;Допустимая нагрузка, кН;")));
    for (int row = 0; row < table->model()->rowCount(); ++row) QCOMPARE(csv[row + 1], rowOf(*table, row).join(u';'));
    QVERIFY(csv[1].contains(QString::fromStdString(separator())));
}

void AnalysisWindowsTest::savingReportsAFullDiskAndRefusesAPipe() {
    AnalysisWindow* window = open(kRatingsItem, "RatingsWindow");
    // Named as a table, each is something else: a link to the device that
    // is always full, and a pipe (opening it would wait for a reader).
    QTemporaryDir folder;
    const QString full = folder.filePath("full.csv");
    const QString pipe = folder.filePath("pipe.csv");
    // Writing to /dev/full fails for lack of space, which produces the error without filling a
    // real disk. The device exists on Linux and some other systems, so the test depends on such a
    // platform.
    QVERIFY(QFile::link("/dev/full", full));
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const std::pair<QString, QString> cases[] = {
        {full, QString::fromUtf8("Не удалось сохранить файл \"full.csv\": нет места на диске.")},
        {pipe, QString::fromUtf8("Не удалось сохранить файл \"pipe.csv\": это не обычный файл.")},
    };
    for (const auto& [file, message] : cases) {
        // The name typed, the replacement confirmed, the error read.
        ModalAnswerer answerer({[&](QWidget& dialog) { cablesel::testing::chooseFileInDialog(dialog, file); },
                                ModalAnswerer::pressOkOrYes, ModalAnswerer::pressOkOrYes});
        clickButton(window, "SaveCsv");
        QVERIFY(answerer.answeredAll());
        // Three dialogs are answered but two are recorded: the question about replacing the file
        // and the error. The file dialog itself does not count, and back() is therefore the error.
        QCOMPARE(answerer.seen().size(), 2);
        QCOMPARE(answerer.seen().back().text, message);
        QCOMPARE(answerer.seen().back().icon, QMessageBox::Critical);
    }
    // Written into, not replaced.
    QCOMPARE(QFileInfo(full).symLinkTarget(), QString("/dev/full"));
    // The word struct is needed because stat is also the name of the function called below.
    struct stat status {};
    QCOMPARE(stat("/dev/full", &status), 0);
    QVERIFY(S_ISCHR(status.st_mode));
    // The pipe must still be a pipe, neither replaced nor turned into an ordinary file by the
    // refused save.
    QCOMPARE(stat(QFile::encodeName(pipe).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
    // The link and the pipe are the two entries, so a temporary file left behind by a failed save
    // would be noticed. QDir::System is needed for the listing to include pipes and devices.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 2);
}

void AnalysisWindowsTest::chartIsSavedAsPng() {
    AnalysisWindow* window = open(kSpanProfileItem, "SpanProfileWindow");
    QTemporaryDir folder;
    const QString file = folder.filePath("profile.png");
    ModalAnswerer answerer({[&](QWidget& dialog) { cablesel::testing::chooseFileInDialog(dialog, file); }});
    clickButton(window, "SaveImage");
    QVERIFY(answerer.seen().isEmpty());
    // The format is given explicitly, so the file has to contain PNG data and not just carry the
    // suffix.
    const QImage picture(file, "PNG");
    QVERIFY(!picture.isNull());
    // The picture is measured in device pixels and the view in logical ones. A view of 600 by 400
    // at a ratio of 2 must give 1200 by 800.
    QCOMPARE(picture.size(),
             chartOfWindow(window)->view()->size() * chartOfWindow(window)->view()->devicePixelRatioF());
}

// Supplies main() with the application object that the widgets need. The class is declared in a
// .cpp file, so the moc output has to be included after it, or its slots and meta-object would be
// undefined.
QTEST_MAIN(AnalysisWindowsTest)
#include "AnalysisWindowsTest.moc"
