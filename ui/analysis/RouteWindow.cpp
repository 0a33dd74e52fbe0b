/*
 * Lets the user open a pole list, computes the route along it and shows the result as a profile
 * chart and four tables. openPoleList() stores the file and starts a calculation; compute() reads
 * the list, builds the tables and keeps the route in route_ with its decimal separator.
 * showChosenSection() then draws the chart and the stringing table from these two, without
 * computing the route again, and also serves every later choice of a section. The section box and
 * the sections table both steer that choice, so signals are held back while compute() refills the
 * table.
 */
#include "ui/analysis/RouteWindow.h"

#include <filesystem>
#include <utility>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "analysis/PoleList.h"
#include "charts/RouteChart.h"
#include "engine/EngineError.h"
#include "ui/ErrorReporter.h"
#include "ui/ScreenFit.h"
#include "ui/analysis/AnalysisFormat.h"
#include "ui/analysis/ChartPanel.h"
#include "ui/analysis/ResultTable.h"
#include "ui/analysis/RouteRows.h"

namespace cablesel::ui {
namespace {

// The values are the tabs' positions: they are used to insert the tabs and again to rename the
// stringing tab, so their order is the order on screen.
enum Tab { sectionsTab, spansTab, stringingTab, summaryTab };

void showTable(ResultTable& table, const TableContent& content) {
    table.setHeaders(content.headers);
    table.setRows(content.rows);
}

QString summaryText(const Route& route, const QString& file, std::string_view separator) {
    QString text = QString::fromUtf8("Список опор «%1»: опор %2, анкерных участков %3. ")
                       .arg(QFileInfo(file).fileName())
                       .arg(route.poles.poles.size())
                       .arg(route.sections.size());
    if (route.governing) {
        text += QString::fromUtf8("Определяющий номинал %1 кН (участок %2).")
                    .arg(cutText(route.governing->rating, separator))
                    .arg(route.governing->section + 1);
    } else {
        text += QString::fromUtf8("Определяющего номинала нет: участков без кабеля %1.")
                    .arg(route.sectionsWithoutCable.size());
    }
    if (!route.failingSpans.empty())
        text += QString::fromUtf8(" Не проходят по габариту пролётов: %1.").arg(route.failingSpans.size());
    return text;
}

}  // namespace

RouteWindow::RouteWindow(AnalysisHost& host)
    : AnalysisWindow(host, QString::fromUtf8("Трасса"), "RouteWindow"), folder_(QDir::homePath()) {
    // The route shares the design's required clearance and stringing range
    // with the sag and stringing windows: one line, one set of options.
    addInput(QString::fromUtf8("Требуемый габарит до земли, м"), "Clearance", clearanceOption);
    section_ = new QComboBox(this);
    section_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Entry 0 stands for the whole line, so section k sits at entry k + 1. The table's handler,
    // compute() and showChosenSection() all count on this shift.
    section_->addItem(QString::fromUtf8("вся трасса"));
    addInputWidget(QString::fromUtf8("На графике"), section_, "ChartSection");
    addStringingRangeInputs();
    // activated comes only from the user's own choice, not from setCurrentIndex(). Code that sets
    // the box therefore has to call showChosenSection() itself.
    connect(section_, &QComboBox::activated, this, reportingErrors(reporter(), [this] { showChosenSection(); }));
    summary()->setText(QString::fromUtf8("Откройте список опор линии (CSV): кнопка «Открыть список опор…»."));

    open_ = new QPushButton(QString::fromUtf8("Открыть список опор…"), this);
    open_->setObjectName("OpenPoleList");
    // In a dialog an auto-default button can be pressed by Enter typed in an input, which here
    // would bring up the file dialog.
    open_->setAutoDefault(false);
    open_->setToolTip(QString::fromUtf8("Список опор из электронной таблицы: CSV или текст (Ctrl+O)"));
    connect(open_, &QPushButton::clicked, this, reportingErrors(reporter(), [this] { openPoleList(); }));
    auto* openAction = new QAction(this);
    openAction->setShortcut(QKeySequence::Open);
    connect(openAction, &QAction::triggered, this, reportingErrors(reporter(), [this] { openPoleList(); }));
    addAction(openAction);
    summaryRow()->addWidget(open_);

    chart_ =
        new ChartPanel(QString::fromUtf8("Профиль трассы"), QString::fromUtf8("профиль-трассы.png"), reporter(), this);
    sections_ = new ResultTable(QString::fromUtf8("Анкерные участки"), QString::fromUtf8("трасса-участки.csv"),
                                reporter(), this);
    spans_ = new ResultTable(QString::fromUtf8("Пролёты"), QString::fromUtf8("трасса-пролёты.csv"), reporter(), this);
    stringing_ = new ResultTable(QString::fromUtf8("Монтажная таблица участка"),
                                 QString::fromUtf8("трасса-монтажная-таблица.csv"), reporter(), this);
    summaryTable_ =
        new ResultTable(QString::fromUtf8("Итог трассы"), QString::fromUtf8("трасса-итог.csv"), reporter(), this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("RouteTables");
    // The tabs are inserted in the order of the enum. insertTab() appends when the position is
    // past the end, so another order could leave a tab away from its constant.
    tabs_->insertTab(sectionsTab, sections_, QString::fromUtf8("Участки"));
    tabs_->insertTab(spansTab, spans_, QString::fromUtf8("Пролёты"));
    tabs_->insertTab(stringingTab, stringing_, QString::fromUtf8("Монтажная таблица"));
    tabs_->insertTab(summaryTab, summaryTable_, QString::fromUtf8("Итог трассы"));
    // A section picked in its table is the one the chart and the stringing
    // table show.
    connect(sections_->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            reportingErrors(reporter(), [this] {
                // The row is -1 when the table has no current row, and there is then nothing to
                // choose. Otherwise row 0 selects entry 1 of the box, past the entry for the whole
                // line.
                const int row = sections_->view()->currentIndex().row();
                if (row < 0) return;
                section_->setCurrentIndex(row + 1);
                showChosenSection();
            }));

    setBody(Qt::Vertical, chart_, 400, tabs_, 330);
    // The keyboard order follows the window: the open button, the chart, the tab bar, then the
    // tables in the order of their tabs.
    QList<QWidget*> after = {open_};
    after << chart_->tabStops() << tabs_;
    for (const ResultTable* table : {sections_, spans_, stringing_, summaryTable_}) after << table->tabStops();
    chainTabOrder(after);
    setMinimumSize(760, 560);
    fitToScreen(*this, {1180, 820});
}

bool RouteWindow::readyToCalculate() const { return !file_.isEmpty(); }

void RouteWindow::openPoleList() {
    QFileDialog dialog(this, QString::fromUtf8("Открыть список опор"), folder_,
                       QString::fromUtf8("Списки опор (*.csv *.txt);;Все файлы (*)"));
    dialog.setObjectName("OpenFileDialog");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Cancelling leaves the file, the folder and the route on show as they were.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // The file has to be stored before calculate(), because readyToCalculate() and compute() both
    // take it from file_. The folder is kept so that the next dialog opens there.
    file_ = dialog.selectedFiles().front();
    folder_ = QFileInfo(file_).absolutePath();
    calculate();
}

void RouteWindow::compute(const InputTexts& texts, const CalculationOptions& options) {
    const std::string& separator = options.decimalSeparator;
    const AnalysisOptions chosen = readOptions();
    RouteParameters parameters;
    parameters.clearance = chosen.sagWindow.clearance;
    parameters.stringing = chosen.stringing;
    // The parameters are checked before the file is looked at, so a wrong clearance or stringing
    // range is reported first.
    checkRouteParameters(parameters);
    if (file_.isEmpty()) throw EngineError("Список опор не открыт: откройте его кнопкой «Открыть список опор…»");
    PoleList poles = readPoleList(std::filesystem::path(QFile::encodeName(file_).toStdString()));
    Route route = computeRoute(std::move(poles), texts, options, parameters);

    // The three tables are built from the local route before any member or widget is changed here.
    // If reading, computing or building throws, route_ and the tables still hold the earlier
    // result together.
    const TableContent sections = routeSectionsTable(route, separator);
    const TableContent spans = routeSpansTable(route, separator);
    const TableContent totals = routeSummaryTable(route, separator);
    route_ = std::move(route);
    // Kept with the route because a section may be chosen much later, and its chart and stringing
    // table must use the same separator as the other tables.
    routeSeparator_ = separator;
    summary()->setText(summaryText(*route_, file_, separator));
    {
        // The chart is drawn once below, for the section chosen before
        // where the line still has it.
        const QSignalBlocker quiet(sections_->view()->selectionModel());
        // Were the signal let through, the handler would also move the section box, which still
        // lists the former route, and the user's choice would be lost before it is read below.
        showTable(*sections_, sections);
    }
    showTable(*spans_, spans);
    showTable(*summaryTable_, totals);
    // Read before clear(), which leaves the box without a current entry.
    const int before = section_->currentIndex();
    section_->clear();
    section_->addItem(QString::fromUtf8("вся трасса"));
    for (std::size_t k = 0; k < route_->sections.size(); ++k)
        section_->addItem(QString::fromUtf8("участок %1: %2")
                              .arg(k + 1)
                              .arg(polesText(*route_, route_->sections[k].firstPole, route_->sections[k].lastPole)));
    // The former choice stays if the new line has that many sections. With entry 3 chosen and a
    // new line of 2 sections the box has 3 entries, 3 < 3 is false, and the whole line is shown;
    // max() turns a missing entry (-1) into 0 as well.
    section_->setCurrentIndex(before < section_->count() ? std::max(before, 0) : 0);
    showChosenSection();
}

void RouteWindow::showChosenSection() {
    // The box can be used before the first calculation, when there is no route to draw.
    if (!route_) return;
    const int chosen = section_->currentIndex();
    const std::optional<std::size_t> section =
        chosen > 0 ? std::optional(static_cast<std::size_t>(chosen - 1)) : std::nullopt;
    chart_->setChart(charts::createRouteChart(*route_, section, routeSeparator_));
    // The line as a whole has no stringing table: then the section picked
    // in the table, or the first.
    const int row = sections_->view()->currentIndex().row();
    // A section from the box wins over the table's current row. With the whole line chosen and row
    // 2 current this is section index 2, shown as "участка 3"; with no current row, -1 becomes 0.
    const std::size_t stringingSection = section ? *section : static_cast<std::size_t>(std::max(row, 0));
    showTable(*stringing_, sectionStringingTable(*route_, stringingSection, routeSeparator_));
    // The tab names the section since, with the whole line on the chart, nothing else tells whose
    // stringing table this is.
    tabs_->setTabText(stringingTab, QString::fromUtf8("Монтажная таблица участка %1").arg(stringingSection + 1));
}

}  // namespace cablesel::ui
