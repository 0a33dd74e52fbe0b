// "Файл" > "Каталоги кабелей…" driven as a designer drives it: cells typed
// with the keyboard, buttons clicked, the file dialogs answered, on a copy of
// the shipped catalogues in the working directory.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "analysis/CatalogueCsv.h"
#include "analysis/CatalogueTable.h"
#include "engine/Calculation.h"
#include "engine/NumberText.h"
#include "tests/support/NullSink.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/Appearance.h"
#include "ui/CataloguePage.h"
#include "ui/CatalogueWindow.h"
#include "ui/ErrorReporter.h"
#include "ui/Unit1.h"

using cablesel::testing::ModalAnswerer;

namespace {

// Reads in binary mode, so saved files are compared byte for byte, line endings included. A file
// that cannot be opened gives an empty string, not an error.
std::string fileText(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The decimal mark of the system locale, used both when typing a fraction and when building an
// expected message: 0.1 is typed as "0,1" or "0.1" depending on the machine.
QString separator() { return QLocale::system().decimalPoint(); }

}  // namespace

class CatalogueWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensFromTheFileMenuWithOneTabPerType();
    void aTypedErrorIsShownBesideItsRowAndRefusedOnSaving();
    void savingKeepsTheOldFileAsBackupAndTheNextCalculationUsesIt();
    void importedTableReplacesTheRowsAndExportWritesTheSpreadsheet();
    void ratingBlocksAreAddedAndRemovedWhole();
    void closingAsksAboutUnsavedChanges();

private:
    cablesel::ui::CatalogueWindow* openWindow();
    cablesel::ui::CataloguePage* zv2Page(cablesel::ui::CatalogueWindow* window);
    // Double-clicks the cell, types over it and presses Enter.
    void typeIntoCell(QTableWidget* grid, int row, int column, const QString& text);
    QString zv2() const { return folder_.filePath("zv2.txt"); }

    // One folder serves the whole run; init() puts the catalogue files in it back to their shipped
    // state before each test.
    QTemporaryDir folder_;
    QString startFolder_;
    cablesel::ui::MessageBoxErrorReporter reporter_;
    std::unique_ptr<TForm1> form_;
};

void CatalogueWindowTest::initTestCase() {
    cablesel::ui::setUpAppearance();
    startFolder_ = QDir::currentPath();
    QVERIFY(folder_.isValid());
}

void CatalogueWindowTest::init() {
    for (const cablesel::CableTypeDefinition& type : cablesel::kCableTypes) {
        const QString file = type.catalogue.fileName;
        // QFile::copy does not overwrite, so the copy left by the previous test has to go first.
        // The backup goes too: one test checks that a refused save leaves none behind.
        QFile::remove(folder_.filePath(file));
        QFile::remove(folder_.filePath(file) + ".bak");
        QVERIFY(QFile::copy(QStringLiteral(CABLESEL_SHIPPED_DATA_DIR "/") + file, folder_.filePath(file)));
    }
    // The directory changes before the form is built, so relative catalogue paths lead to the
    // copies and not to the shipped files.
    QVERIFY(QDir::setCurrent(folder_.path()));
    form_ = std::make_unique<TForm1>(reporter_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void CatalogueWindowTest::cleanup() {
    // The pointer is already null after closingAsksAboutUnsavedChanges(), which closes the window
    // itself.
    if (form_->catalogueWindow() != nullptr) {
        // Nothing to ask about: changes are dropped.
        ModalAnswerer answerer({[](QWidget& box) {
            QTest::mouseClick(qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Discard), Qt::LeftButton);
        }});
        form_->catalogueWindow()->close();
    }
    form_.reset();
    QDir::setCurrent(startFolder_);
}

// Stops with qFatal because QVERIFY returns without a value and so cannot be used in a function
// that returns a pointer. Callers can use the result without a null check.
cablesel::ui::CatalogueWindow* CatalogueWindowTest::openWindow() {
    cablesel::testing::chooseMenuItem(form_->menuBar(), QString::fromUtf8("Файл"),
                                      QString::fromUtf8("Каталоги кабелей…"));
    cablesel::ui::CatalogueWindow* window = form_->catalogueWindow();
    if (window == nullptr || !QTest::qWaitForWindowExposed(window)) qFatal("the catalogue window did not open");
    return window;
}

// The tab is clicked, not just looked up, so that its page is the visible one: the clicks the
// tests send to cells and buttons need widgets laid out on screen.
cablesel::ui::CataloguePage* CatalogueWindowTest::zv2Page(cablesel::ui::CatalogueWindow* window) {
    auto* tabs = window->findChild<QTabWidget*>("CatalogueTabs");
    // The main window's order: ZV-2 first.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
    return window->page(0);
}

// Waits until the edit has been processed, so callers can read the table straight afterwards. They
// must fetch items anew, since the grid replaces them, after refused text as well.
void CatalogueWindowTest::typeIntoCell(QTableWidget* grid, int row, int column, const QString& text) {
    // visualItemRect() gives viewport coordinates, so a cell scrolled out of sight would have its
    // centre outside the area that can be clicked.
    grid->scrollToItem(grid->item(row, column));
    const QRect cell = grid->visualItemRect(grid->item(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    // The cell editor exists only during the edit, so it is found through the focus it takes on
    // opening. Focus still on the grid means the double click opened nothing.
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor != nullptr && editor != grid);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    cablesel::testing::typeText(editor, text);
    // Kept only to compare addresses: once the table is refilled the item may be deleted, so it
    // must not be dereferenced.
    const QTableWidgetItem* typedInto = grid->item(row, column);
    QTest::keyClick(editor, Qt::Key_Return);
    // The edit is taken up from the event loop, which fills the table anew.
    QVERIFY(QTest::qWaitFor([&] { return grid->item(row, column) != typedInto; }));
}

void CatalogueWindowTest::opensFromTheFileMenuWithOneTabPerType() {
    cablesel::ui::CatalogueWindow* window = openWindow();
    auto* tabs = window->findChild<QTabWidget*>("CatalogueTabs");
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i) titles << tabs->tabText(i);
    QCOMPARE(titles, (QStringList{"ZV-2", "ZV-1", "QR-1", "QR-2"}));
    auto* grid = window->page(1)->findChild<QTableWidget*>("CatalogueTable");
    // Fifty rows are ten rating blocks of five fibre bands. Row 49 is the last band of the last
    // block, 49 = 9 * 5 + 4, hence band 5 with 97–144 fibres. These numbers follow the shipped
    // catalogue and change with it.
    QCOMPARE(grid->rowCount(), 50);
    QCOMPARE(grid->horizontalHeaderItem(3)->text(), QString::fromUtf8("Номинал,\nкН"));
    QCOMPARE(grid->item(49, 2)->text(), QString::fromUtf8("5 (97–144)"));
    QCOMPARE(grid->item(49, 3)->text(), QStringLiteral("30"));
    auto* problems = window->page(1)->findChild<QListWidget*>("CatalogueProblems");
    // A table without errors still has one list entry, the line that says so, so the count alone
    // does not tell whether there are problems.
    QCOMPARE(problems->count(), 1);
    QCOMPARE(problems->item(0)->text(), QString::fromUtf8("Ошибок и предупреждений нет."));
    QVERIFY(window->width() <= 1366 && window->height() <= 768);
}

void CatalogueWindowTest::aTypedErrorIsShownBesideItsRowAndRefusedOnSaving() {
    cablesel::ui::CataloguePage* page = zv2Page(openWindow());
    auto* grid = page->findChild<QTableWidget*>("CatalogueTable");
    const int massColumn = 6;
    QCOMPARE(grid->horizontalHeaderItem(massColumn)->text(), QString::fromUtf8("Масса,\nкг/км"));
    // -112 is a readable number, so it goes into the table and is then reported by the check. Grid
    // row 2 is row 3 to the user, and the message stands in the last column.
    typeIntoCell(grid, 2, massColumn, "-112");
    QCOMPARE(grid->item(2, grid->columnCount() - 1)->text(),
             QString::fromUtf8("Строка 3, \"Масса, кг/км\": -112 — значение должно быть больше 0"));
    QVERIFY(page->modified());

    // Text that is no number is refused and the cell keeps its value.
    {
        // Created before the typing, since the box can open while the Enter key is being handled.
        // QTRY_VERIFY then allows for a box that comes later from the event loop.
        ModalAnswerer refused({ModalAnswerer::pressOkOrYes});
        typeIntoCell(grid, 2, massColumn, "abc");
        QTRY_VERIFY(refused.answeredAll());
        QCOMPARE(refused.seen().front().text,
                 QString::fromUtf8("Строка 3, \"Масса, кг/км\": \"abc\" не является числом (десятичный "
                                   "разделитель \"") +
                     separator() + "\")");
        QCOMPARE(grid->item(2, massColumn)->text(), QStringLiteral("-112"));
    }

    const std::string before = fileText(zv2());
    ModalAnswerer notSaved({ModalAnswerer::pressOkOrYes});
    QTest::mouseClick(page->findChild<QPushButton*>("SaveCatalogue"), Qt::LeftButton);
    QTRY_VERIFY(notSaved.answeredAll());
    // One error, not two: "abc" never entered the table, so only -112 is counted.
    QCOMPARE(notSaved.seen().front().text,
             QString::fromUtf8("Каталог zv2.txt не сохранён: проверка нашла ошибки (1). Они показаны рядом со "
                               "строками и в списке под таблицей."));
    QCOMPARE(fileText(zv2()), before);
    QVERIFY(!QFile::exists(zv2() + ".bak"));
}

void CatalogueWindowTest::savingKeepsTheOldFileAsBackupAndTheNextCalculationUsesIt() {
    cablesel::ui::CataloguePage* page = zv2Page(openWindow());
    auto* grid = page->findChild<QTableWidget*>("CatalogueTable");
    const std::string before = fileText(zv2());
    // The weakest 36-fibre cable of ZV-2, which the default design (16
    // fibres, 50 m) chooses, made too weak: the next rating is chosen.
    const int permissibleColumn = 9;
    typeIntoCell(grid, 0, permissibleColumn, QStringLiteral("0") + separator() + "1");
    QTest::mouseClick(page->findChild<QPushButton*>("SaveCatalogue"), Qt::LeftButton);
    QVERIFY(!page->modified());
    QCOMPARE(fileText(zv2() + ".bak"), before);
    // The expected text starts from the shipped file with just this one value changed, so the
    // comparison also shows that saving leaves the other cells alone.
    cablesel::CatalogueTable expected = cablesel::readCatalogueTable(
        cablesel::CableType::zv2, (QStringLiteral(CABLESEL_SHIPPED_DATA_DIR) + "/zv2.txt").toStdString());
    expected.setValue(0, cablesel::CatalogueField::maxPermissibleLoad, 0.1);
    QCOMPARE(fileText(zv2()), cablesel::catalogueFileText(expected));

    cablesel::InputTexts texts;
    texts.cableType = "ZV-2";
    cablesel::testing::NullSink sink;
    // Both paths lead to the temporary folder, because init() made it the working directory, so
    // the calculation reads the file just saved.
    const cablesel::CalculationResult result =
        cablesel::runCalculation(texts, sink, {".", folder_.path().toStdString()});
    QCOMPARE(result.rating, 9.0);
    // Two rows: the 6 kN one, now limited to 0.1, is tried and rejected, and the 9 kN one is
    // accepted.
    QCOMPARE(result.rowsEvaluated, 2);
}

void CatalogueWindowTest::importedTableReplacesTheRowsAndExportWritesTheSpreadsheet() {
    cablesel::ui::CataloguePage* page = zv2Page(openWindow());
    const cablesel::CatalogueTable shipped = page->table();
    // Exported with the user's separator, then imported back: the same rows.
    const QString csv = folder_.filePath("zv2-table.csv");
    {
        ModalAnswerer exporting({[&](QWidget& dialog) { cablesel::testing::chooseFileInDialog(dialog, csv); }});
        QTest::mouseClick(page->findChild<QPushButton*>("ExportCsv"), Qt::LeftButton);
        QTRY_VERIFY(exporting.answeredAll());
    }
    QCOMPARE(fileText(csv), cablesel::exportCatalogueCsv(shipped, separator().toStdString()));

    // A table of one rating block only: imported, the check says the file is short.
    std::string small =
        "rating;fibres;diameter;elastic-modulus;mass;cross-section;thermal-expansion;permissible-load\n";
    // The rows are written from 144 fibres down to 36, the reverse of the table's order, and 2,4
    // has a decimal comma whatever the system locale is. The import has to cope with both, so the
    // 144-fibre row ends up last in the grid.
    for (const char* fibres : {"144", "96", "72", "48", "36"})
        small += std::string("7;") + fibres + ";11;9;110;14;7e-6;2,4\n";
    const QString smallCsv = folder_.filePath("small.csv");
    QFile out(smallCsv);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(small.c_str());
    out.close();
    {
        ModalAnswerer importing({[&](QWidget& dialog) { cablesel::testing::chooseFileInDialog(dialog, smallCsv); }});
        QTest::mouseClick(page->findChild<QPushButton*>("ImportCsv"), Qt::LeftButton);
        QTRY_VERIFY(importing.answeredAll());
    }
    auto* grid = page->findChild<QTableWidget*>("CatalogueTable");
    QCOMPARE(grid->rowCount(), 5);
    QCOMPARE(grid->item(4, 2)->text(), QString::fromUtf8("5 (97–144)"));
    QVERIFY(page->modified());
    auto* problems = page->findChild<QListWidget*>("CatalogueProblems");
    QVERIFY(problems->item(0)->text().startsWith(QString::fromUtf8("Ошибка: Каталог неполон")));

    // And the exported table brings the shipped rows back.
    ModalAnswerer reimporting({[&](QWidget& dialog) { cablesel::testing::chooseFileInDialog(dialog, csv); }});
    QTest::mouseClick(page->findChild<QPushButton*>("ImportCsv"), Qt::LeftButton);
    QTRY_VERIFY(reimporting.answeredAll());
    // Compared in the form written to disk, so the round trip must bring back each value that a
    // saved catalogue holds.
    QCOMPARE(cablesel::catalogueFileText(page->table()), cablesel::catalogueFileText(shipped));
}

void CatalogueWindowTest::ratingBlocksAreAddedAndRemovedWhole() {
    cablesel::ui::CataloguePage* page = zv2Page(openWindow());
    auto* grid = page->findChild<QTableWidget*>("CatalogueTable");
    // Row 7 lies in the second block, rows 5 to 9. Clicking one of its cells is enough to choose
    // the block, and all five rows go: 25 - 5 = 20.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(7, 3)).center());
    QTest::mouseClick(page->findChild<QPushButton*>("RemoveBlock"), Qt::LeftButton);
    QCOMPARE(grid->rowCount(), 20);
    QCOMPARE(grid->item(5, 3)->text(), QStringLiteral("12"));  // the block after the removed one moved up
    QVERIFY(page->findChild<QListWidget*>("CatalogueProblems")->item(0)->text().contains(QString::fromUtf8("неполон")));
    // With row 0 selected, the new block goes in behind the first one, as rows 5 to 9, where the
    // removed block was.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 3)).center());
    QTest::mouseClick(page->findChild<QPushButton*>("AddBlock"), Qt::LeftButton);
    QCOMPARE(grid->rowCount(), 25);
    // A copy of the block above to type over: its rating must still grow.
    typeIntoCell(grid, 5, 3, "9");
    // Each row holds its own rating, so the block is consistent only once all five say 9. The
    // ratings then grow again, 6, 9, 12, and no problem is left.
    for (int row = 6; row < 10; ++row) typeIntoCell(grid, row, 3, "9");
    for (std::size_t row = 0; row < 10; ++row)
        QCOMPARE(page->table().value(row, cablesel::CatalogueField::ratedLoad), row < 5 ? 6.0 : 9.0);
    QCOMPARE(page->problems().size(), std::size_t{0});
}

void CatalogueWindowTest::closingAsksAboutUnsavedChanges() {
    cablesel::ui::CatalogueWindow* window = openWindow();
    cablesel::ui::CataloguePage* page = zv2Page(window);
    typeIntoCell(page->findChild<QTableWidget*>("CatalogueTable"), 0, 4, "10" + separator() + "5");
    const std::string before = fileText(zv2());
    {
        // Cancel must keep both the window and the edit; the second close asks again because the
        // change is still there.
        ModalAnswerer cancel({[](QWidget& box) {
            QTest::mouseClick(qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Cancel), Qt::LeftButton);
        }});
        window->close();
        QTRY_VERIFY(cancel.answeredAll());
        QCOMPARE(cancel.seen().front().text,
                 QString::fromUtf8("В каталогах есть несохранённые изменения. Сохранить их?"));
        QVERIFY(window->isVisible());
    }
    ModalAnswerer save({[](QWidget& box) {
        QTest::mouseClick(qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Save), Qt::LeftButton);
    }});
    window->close();
    // Polled because the window may be destroyed from the event loop after close() has returned.
    // From here on, window and page must not be used.
    QTRY_VERIFY(form_->catalogueWindow() == nullptr);
    QVERIFY(fileText(zv2()) != before);
    QCOMPARE(fileText(zv2() + ".bak"), before);
}

QTEST_MAIN(CatalogueWindowTest)
#include "CatalogueWindowTest.moc"
