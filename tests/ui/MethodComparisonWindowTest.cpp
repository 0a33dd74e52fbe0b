// "Анализ" > "Сравнение методик…" driven as a user drives it: opened from
// the menu with the mouse, the main window's inputs typed,
// the method switched in the menu "Расчёт", and a catalogue that fails
// under one method only.
#include <memory>
#include <optional>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

#include "analysis/MethodComparison.h"
#include "tests/ui/AnalysisWindowTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/analysis/AnalysisWindow.h"
#include "ui/analysis/MethodComparisonWindow.h"
#include "ui/analysis/ResultTable.h"

using cablesel::testing::kAnalysisMenu;
using cablesel::testing::kMethodsItem;
using cablesel::testing::ModalAnswerer;
using cablesel::testing::options;
using cablesel::testing::separator;
using cablesel::testing::typeInto;
using cablesel::ui::MethodComparisonWindow;
using cablesel::ui::ResultTable;

namespace {

// Every test gets a fresh main window from init(), opens the comparison window through open() and
// finds its cells by row title with rowOf() and cell(). Column 0 of both tables names the
// quantity, column 1 holds the catalogue's method and column 2 the code's. The first two tests
// take their figures from expected(), which compares the methods on the texts the main window
// holds at that moment, so it has to be called after the typing. The lookup helpers end the whole
// run with qFatal() when they find nothing, so callers use their results unchecked.
const QString kOutcome = QString::fromUtf8("Итог выбора кабеля");
const QString kDesignTension = QString::fromUtf8("Расчётное натяжение, кН");
const QString kWindOnly = QString::fromUtf8("Максимальный ветер без гололеда");
const QString kPlus5 = QString::fromUtf8("Температура плюс 5 без ветра и гололеда");

// The row of the quantity, after the section row of that title when given.
int rowOf(const ResultTable& table, const QString& name, const QString& section = {}) {
    // Without a section the search is on from the first row. With one, it starts at the row
    // bearing that title and is not switched off at the next section, so a name absent from the
    // asked section would match in a later one.
    bool inSection = section.isEmpty();
    for (int row = 0; row < table.model()->rowCount(); ++row) {
        const QString first = table.model()->index(row, 0).data().toString();
        if (first == section) inSection = true;
        if (inSection && first == name) return row;
    }
    qFatal("no row %s in %s", qPrintable(name), qPrintable(section));
}

QStandardItem* cell(const ResultTable& table, int row, int column) { return table.model()->item(row, column); }

double numberIn(const QStandardItem* item) {
    // A copy, because replace() changes the string in place and the message below still needs the
    // cell's own text.
    QString text = item->text();
    bool read = false;
    const double value = text.replace(QString::fromStdString(separator()), ".").toDouble(&read);
    if (!read) qFatal("no number: %s", qPrintable(item->text()));
    return value;
}

bool isMarked(const QStandardItem* item) {
    // Both signs are required: a cell with the background but without the bold font does not count
    // as marked.
    return item->background().color() == MethodComparisonWindow::differenceBackground() && item->font().bold();
}

// The result points into the comparison passed in, so the caller keeps that in a named variable; a
// temporary would be gone by the next statement. With a name that several sections share, the
// first section wins.
const cablesel::ComparedFigure& figureOf(const cablesel::MethodComparison& c, const std::string& name) {
    for (const cablesel::ComparedSection& s : c.sections)
        for (const cablesel::ComparedFigure& f : s.figures)
            if (f.name == name) return f;
    qFatal("no figure %s", name.c_str());
}

}  // namespace

class MethodComparisonWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsBothMethodsAndMarksWhatDiffers();
    void followsTheMainWindowAndItsMethod();
    void aMethodThatFailsShowsItsMessageInItsColumn();

private:
    template <typename Widget>
    Widget* child(const char* name) const {
        auto* widget = form_->findChild<Widget*>(name);
        if (widget == nullptr) qFatal("no control %s", name);
        return widget;
    }
    MethodComparisonWindow* open() {
        // The menu makes the window a descendant of the form, which is why it can be found by
        // object name there and why the tests never delete it.
        cablesel::testing::chooseMenuItem(form_->menuBar(), kAnalysisMenu, kMethodsItem);
        auto* window = form_->findChild<MethodComparisonWindow*>("MethodComparisonWindow");
        if (window == nullptr || !QTest::qWaitForWindowExposed(window)) qFatal("no comparison window");
        return window;
    }
    void clickMainCalculate() { QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton); }
    // Uses the inputs as they stand in the main window, with the options the test support gives,
    // so it works independently of what the comparison window has put in its tables.
    cablesel::MethodComparison expected() const { return cablesel::compareMethods(form_->inputTexts(), options()); }

    // Owns the form; form_ is a borrowed pointer that is valid from init() to cleanup().
    std::unique_ptr<cablesel::testing::AnalysisTestMainWindow> main_;
    TForm1* form_ = nullptr;
};

void MethodComparisonWindowTest::init() {
    // Qt Test calls init() before each test function, so inputs typed or a method chosen in one
    // test do not reach the next.
    main_ = std::make_unique<cablesel::testing::AnalysisTestMainWindow>();
    form_ = main_->form();
}

void MethodComparisonWindowTest::cleanup() {
    // Cleared before its owner goes, so that it never points at a destroyed form.
    form_ = nullptr;
    main_.reset();
}

void MethodComparisonWindowTest::showsBothMethodsAndMarksWhatDiffers() {
    // The main window is calculated before the comparison opens, so that "Label11" has a verdict
    // to compare with further down.
    clickMainCalculate();
    MethodComparisonWindow* window = open();
    QVERIFY(!window->isStale());
    ResultTable& outcome = *window->outcomeTable();
    ResultTable& cases = *window->caseTable();
    QCOMPARE(outcome.model()->headerData(1, Qt::Horizontal).toString(),
             QString::fromUtf8("По методике каталога\n(действует)"));
    QCOMPARE(outcome.model()->headerData(2, Qt::Horizontal).toString(), QString::fromUtf8("По ПУЭ-7"));

    // The catalogue's column says what the main window says.
    const int verdict = rowOf(outcome, kOutcome);
    // Two separate windows have to agree here: the catalogue's method is in force, so its column
    // must repeat the main window's own verdict.
    QCOMPARE(cell(outcome, verdict, 1)->text(), child<QLabel>("Label11")->text());
    const cablesel::MethodComparison c = expected();
    const cablesel::ComparedFigure& design = figureOf(c, kDesignTension.toStdString());
    const int designRow = rowOf(outcome, kDesignTension);
    // Cut to the quantity table's decimals, as every view shows it.
    QCOMPARE(cell(outcome, designRow, 1)->text(),
             QString::fromStdString(
                 cablesel::quantityText(cablesel::quantities::designTension, *design.catalogue, separator())));
    QCOMPARE(cell(outcome, designRow, 2)->text(), QString::fromStdString(cablesel::quantityText(
                                                      cablesel::quantities::designTension, *design.code, separator())));

    // A coefficient of the code's tables as the table writes it, not as the
    // binary double's expansion cut (0,7099…).
    const int nonUniformity = rowOf(outcome, QString::fromUtf8("Коэффициент αw при W0 (ветер без гололёда)"));
    QCOMPARE(cell(outcome, nonUniformity, 2)->text(), QString::fromStdString("0" + separator() + "71"));

    // The wind on the bare cable is the code's own; +5 °C is one case.
    const int wind = rowOf(cases, QString::fromUtf8("Горизонтальная нагрузка нормативная, Н/м"), kWindOnly);
    // A difference marks the two value cells together, while the name in column 0 stays plain.
    QVERIFY(isMarked(cell(cases, wind, 1)) && isMarked(cell(cases, wind, 2)));
    QVERIFY(!isMarked(cell(cases, wind, 0)));
    // The section title picks the load case. Both methods give 5 here, so this row shows that
    // equal values stay unmarked.
    const int plus5 = rowOf(cases, QString::fromUtf8("Температура, °C"), kPlus5);
    QCOMPARE(cell(cases, plus5, 1)->text(), QStringLiteral("5"));
    QCOMPARE(cell(cases, plus5, 2)->text(), QStringLiteral("5"));
    QVERIFY(!isMarked(cell(cases, plus5, 1)) && !isMarked(cell(cases, plus5, 2)));
    // The legend says what the mark means.
    auto* legend = window->findChild<QLabel*>("Legend");
    QVERIFY(legend->isVisible());
    QVERIFY(legend->text().contains(QString::fromUtf8("значения по методикам различаются")));

    // Escape has to hide the window, not merely take the focus away from it.
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

void MethodComparisonWindowTest::followsTheMainWindowAndItsMethod() {
    MethodComparisonWindow* window = open();
    ResultTable& outcome = *window->outcomeTable();
    // Looked up once and used again after the recalculation, so the test also relies on the row
    // keeping its place when the figures change.
    const int designRow = rowOf(outcome, kDesignTension);
    // Kept to prove that the figure moves: a comparison with the new expected value alone would
    // not show that the longer span matters.
    const QString before = cell(outcome, designRow, 1)->text();

    // A longer span, calculated in the main window: the window follows.
    typeInto(child<QLineEdit>("Edit1"), "80");
    clickMainCalculate();
    QVERIFY(!window->isStale());
    QVERIFY(cell(outcome, designRow, 1)->text() != before);
    const cablesel::MethodComparison longer = expected();
    const cablesel::ComparedFigure& design = figureOf(longer, kDesignTension.toStdString());
    QCOMPARE(cell(outcome, designRow, 1)->text(),
             QString::fromStdString(
                 cablesel::quantityText(cablesel::quantities::designTension, *design.catalogue, separator())));

    // The code's method chosen: its column is the one in force.
    cablesel::testing::chooseMenuItem(form_->menuBar(), QString::fromUtf8("Расчёт"), QString::fromUtf8("По ПУЭ-7"));
    QCOMPARE(outcome.model()->headerData(2, Qt::Horizontal).toString(), QString::fromUtf8("По ПУЭ-7\n(действует)"));
    QCOMPARE(outcome.model()->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("По методике каталога"));
    QCOMPARE(cell(outcome, rowOf(outcome, kOutcome), 2)->text(), child<QLabel>("Label11")->text());

    // A main calculation that fails: the window keeps its figures, greyed.
    {
        // Set up before the click, since the error box is modal and holds the click up until it is
        // answered. The block ends the answerer before the valid input is tried.
        ModalAnswerer answerer({ModalAnswerer::pressOkOrYes});
        typeInto(child<QComboBox>("ComboBox2"), "abc");
        clickMainCalculate();
        QCOMPARE(answerer.seen().size(), 1);
    }
    QVERIFY(window->isStale());
    QVERIFY(!outcome.isEnabled() && !window->caseTable()->isEnabled());
    // A valid core count text after the failed one: the next successful calculation has to enable
    // the tables again.
    typeInto(child<QComboBox>("ComboBox2"), "3");
    clickMainCalculate();
    QVERIFY(!window->isStale() && outcome.isEnabled());
}

void MethodComparisonWindowTest::aMethodThatFailsShowsItsMessageInItsColumn() {
    // The second candidate of the group has no line in this catalogue.
    QVERIFY(QFile::remove("zv1.txt"));
    QVERIFY(QFile::copy(QStringLiteral(CABLESEL_TEST_DATA_DIR "/later-row-fault/zv1.txt"), "zv1.txt"));
    MethodComparisonWindow* window = open();
    // 45 m: the catalogue's ice reaches the missing row, the code's does not.
    typeInto(child<QLineEdit>("Edit1"), "45");
    {
        ModalAnswerer answerer({ModalAnswerer::pressOkOrYes});
        clickMainCalculate();
        QCOMPARE(answerer.seen().size(), 1);
    }
    QVERIFY(window->isStale());
    // The main calculation failed and left the window stale. Its own button runs the comparison
    // regardless, and one failing method does not keep it stale, because the other still has
    // results.
    QTest::mouseClick(window->findChild<QPushButton*>("Calculate"), Qt::LeftButton);
    QVERIFY(!window->isStale());

    ResultTable& outcome = *window->outcomeTable();
    const int verdict = rowOf(outcome, kOutcome);
    // The error takes the place of the verdict in the failing method's column, while the code's
    // column still gives its choice for the same inputs.
    QCOMPARE(cell(outcome, verdict, 1)->text(), QString::fromUtf8("Ошибка: Invalid floating point operation"));
    QCOMPARE(cell(outcome, verdict, 2)->text(), QString::fromUtf8("Необходимо выбрать кабель на 3кН"));
    const int designRow = rowOf(outcome, kDesignTension);
    QCOMPARE(cell(outcome, designRow, 1)->text(), QString::fromUtf8("—"));
    // Shows that the code's figure is really there, so the missing mark below comes from the dash
    // beside it and not from two empty cells.
    QVERIFY(numberIn(cell(outcome, designRow, 2)) > 0);
    // Nothing to compare with is no difference.
    QVERIFY(!isMarked(cell(outcome, designRow, 2)));
}

// Supplies main() with a QApplication. The .moc is included below because a class with Q_OBJECT is
// declared in this source file itself.
QTEST_MAIN(MethodComparisonWindowTest)
#include "MethodComparisonWindowTest.moc"
