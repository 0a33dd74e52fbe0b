// The menu "Файл" driven as a user drives it: design files saved and opened
// with the menu's items and their shortcuts, on the offscreen platform, with
// a copy of the shipped catalogues in the working directory. The file
// dialogs are replaced by a chooser that answers as the user would.
#include <filesystem>
#include <fstream>
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "design/DesignFile.h"
#include "design/DesignSnapshot.h"
#include "engine/CableType.h"
#include "engine/Calculation.h"
#include "engine/NumberText.h"
#include "tests/support/RecordingSink.h"
#include "tests/ui/ControlOf.h"
#include "tests/ui/MessageBoxAnswerer.h"
#include "ui/Appearance.h"
#include "ui/DesignDocument.h"
#include "ui/ErrorReporter.h"
#include "ui/Unit1.h"

using cablesel::ResultField;
using cablesel::testing::MessageBoxAnswerer;
using cablesel::testing::RecordingSink;

namespace {

// Runs the real main window in a temporary folder and compares what it shows before and after
// design files are saved or opened. init() builds a new window for each test, and cleanup()
// destroys it. A test types inputs, sets chooser_->answer, creates a MessageBoxAnswerer if a box
// may appear, and only then presses the shortcut or clicks the item. Results are checked through
// windowState(), the answerer, the chooser's record and the file on disk. The expected numbers
// come from running the calculation directly, so window and engine are checked against each other.
const QString kCaption = QString::fromUtf8("Выбор оптического кабеля ООО \"Ревон\"");

// The output boxes in ResultField order.
const char* const kOutputBoxes[] = {"Edit4", "Edit6",  "Edit16", "Edit15", "Edit17", "Edit5", "Edit8",
                                    "Edit9", "Edit10", "Edit11", "Edit12", "Edit13", "Edit14"};

// Answers the dialogs with the file set beforehand, as a user picking it
// would, and counts how often it was asked.
class AnsweringChooser : public cablesel::ui::DesignFileChooser {
public:
    // Ignores the parent and the text passed in: the answer depends only on what the test set
    // last.
    QString fileToOpen(QWidget*, const QString&) override {
        ++asked;
        return answer;
    }
    // Keeps the suggested path as well, which is how a test sees what the save dialog would have
    // been prefilled with.
    QString fileToSave(QWidget*, const QString& suggestion) override {
        ++asked;
        lastSuggestion = suggestion;
        return answer;
    }
    QString answer;
    QString lastSuggestion;
    // Counts opening and saving together. Zero after a save attempt proves that the program gave
    // up before asking for a file.
    int asked = 0;
};

// Numbers typed and expected in the tests are built with this, so they hold on any machine: "72" +
// separator() + "5" is 72,5 under one locale and 72.5 under another.
QString separator() { return QLocale::system().decimalPoint(); }

// Replaces one line of a catalogue file (lines counted from 1).
void replaceLine(const QString& file, int number, const QByteArray& line) {
    // The number must lie between 1 and the count of lines, as it indexes the list directly. A
    // failed QVERIFY returns from this helper only, and the calling test goes on.
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    // Splitting and joining on the same character leaves the other lines byte for byte as they
    // were, a final line break included, so a changed hash comes from the replaced line alone.
    QList<QByteArray> lines = in.readAll().split('\n');
    in.close();
    lines[number - 1] = line;
    // Closed, and so flushed, when the function returns; callers can read the new content straight
    // away.
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(lines.join('\n'));
}

}  // namespace

// Qt Test runs the private slots in order of declaration: initTestCase() once, then init() and
// cleanup() around each test, and around each data row of a test that has a table.
class SavedDesignTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fileMenuComesFirst();
    void saveThenOpenShowsTheSameValues();
    void aChangedCatalogueValueIsListedOnOpening();
    // Qt Test pairs this with the test of the same name by the _data suffix, so both must be
    // renamed together.
    void aFileThatCannotBeOpenedChangesNothing_data();
    void aFileThatCannotBeOpenedChangesNothing();
    void aFailingCalculationIsShownAndNothingIsSaved();
    void aFailingRecalculationKeepsTheOpenedInputs_data();
    void aFailingRecalculationKeepsTheOpenedInputs();
    void aDesignSavedUnderOtherRegionalSettingsOpens();
    void exitInTheMenuClosesTheWindow();

private:
    // Needs form_ to exist, so it works between init() and cleanup(). The type need not be a
    // widget: clickFileItem() looks up a QAction this way.
    template <typename Widget>
    Widget* child(const char* name) const {
        return cablesel::testing::controlOf<Widget>(*form_, name);
    }
    QLineEdit* edit(const char* name) const { return child<QLineEdit>(name); }
    // The page's object name, which does not change with the caption on the tab.
    QString currentTab() const { return child<QTabWidget>("PageControl1")->currentWidget()->objectName(); }
    QString path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }

    // Clicks into the box, selects its text and types over it.
    void typeInto(const char* name, const QString& text) {
        // A combo box must be editable here, since the keys go to its line edit. Selecting
        // everything first makes the typing replace the old text: 40 typed over 50 gives 40, not
        // 5040 or 4050.
        QWidget* box = child<QWidget>(name);
        if (auto* combo = qobject_cast<QComboBox*>(box)) box = combo->lineEdit();
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }
    // The shortcut pressed where the keyboard focus is.
    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier); }
    // Opens "Файл" with the mouse and clicks the item.
    void clickFileItem(const char* name) {
        // "Файл" is taken by position, as the first entry of the bar; fileMenuComesFirst() checks
        // that it is there. The click positions are relative to the bar and then to the menu, so
        // the menu must be on the screen before its item is clicked.
        QMenuBar* bar = form_->menuBar();
        QAction* fileMenu = bar->actions().front();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileMenu).center());
        QMenu* menu = fileMenu->menu();
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(child<QAction>(name)).center());
    }
    // What the window shows: the eight inputs, the thirteen outputs, the
    // verdict, the tab and the title.
    QStringList windowState() const {
        // The title has to stay last: saveThenOpenShowsTheSameValues() replaces the final entry to
        // say that nothing but the title may change.
        QStringList state;
        for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit18"}) state << edit(name)->text();
        for (const char* name : {"ComboBox3", "ComboBox2", "ComboBox4", "ComboBox1"})
            state << child<QComboBox>(name)->currentText();
        for (const char* name : kOutputBoxes) state << edit(name)->text();
        return state << child<QLabel>("Label11")->text() << currentTab() << form_->windowTitle();
    }
    // The shown values of a calculation of these inputs.
    static QStringList shownValues(const cablesel::InputTexts& texts) {
        // Calculates without the window, then formats each value the way the boxes are expected to
        // show it. The list follows kResultFields, so it can be compared item by item with
        // outputTexts(), which follows kOutputBoxes.
        RecordingSink expected;
        cablesel::runCalculation(texts, expected, {separator().toStdString(), {}});
        QStringList shown;
        for (ResultField field : cablesel::kResultFields)
            shown << QString::fromStdString(
                cablesel::formatCutValue(expected.shown.value(field), separator().toStdString()));
        return shown;
    }
    QStringList outputTexts() const {
        QStringList texts;
        for (const char* name : kOutputBoxes) texts << edit(name)->text();
        return texts;
    }

    // One folder for the whole run: design files saved by one test are still there in the next, so
    // tests use their own file names or remove the old file first.
    QTemporaryDir folder_;
    QString startFolder_;
    // Declared before form_, which is built with it, so that it is destroyed after the window.
    cablesel::ui::MessageBoxErrorReporter reporter_;
    std::unique_ptr<TForm1> form_;
    // Not owned. The window's design document holds the chooser, so this pointer is good only
    // while form_ lives; init() sets it anew.
    AnsweringChooser* chooser_ = nullptr;
};

void SavedDesignTest::initTestCase() {
    cablesel::ui::setUpAppearance();
    // Remembered before init() changes the working directory, so that cleanup() can go back to it.
    startFolder_ = QDir::currentPath();
    QVERIFY(folder_.isValid());
}

void SavedDesignTest::init() {
    for (const cablesel::CableTypeDefinition& type : cablesel::kCableTypes) {
        const QString file = type.catalogue.fileName;
        // QFile::copy does not overwrite an existing file, so the copy left by the previous test
        // goes first. Fresh copies undo the line that aChangedCatalogueValueIsListedOnOpening()
        // replaces.
        QFile::remove(folder_.filePath(file));
        QVERIFY(QFile::copy(QStringLiteral(CABLESEL_SHIPPED_DATA_DIR "/") + file, folder_.filePath(file)));
    }
    QVERIFY(QDir::setCurrent(folder_.path()));
    form_ = std::make_unique<TForm1>(reporter_);
    auto chooser = std::make_unique<AnsweringChooser>();
    // Taken before the move below, after which the local unique_ptr is empty.
    chooser_ = chooser.get();
    form_->designDocument().setFileChooser(std::move(chooser));
    form_->show();
    // Without an active window there may be no focus widget for press() to send its keys to.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void SavedDesignTest::cleanup() {
    form_.reset();
    // Leaves the temporary folder, since some platforms refuse to delete a directory that is a
    // process's current one.
    QDir::setCurrent(startFolder_);
}

void SavedDesignTest::fileMenuComesFirst() {
    QMenuBar* bar = form_->menuBar();
    QCOMPARE(bar->actions().front()->text(), QString::fromUtf8("Файл"));
    QStringList items;
    for (QAction* item : bar->actions().front()->menu()->actions())
        items << (item->isSeparator() ? "—" : item->text() + " " + item->shortcut().toString());
    // An item without a shortcut still gets the blank that joins the two parts, hence the trailing
    // space in "Выход ".
    QCOMPARE(items, (QStringList{QString::fromUtf8("Открыть расчёт… Ctrl+O"),
                                 QString::fromUtf8("Сохранить расчёт… Ctrl+S"), QString::fromUtf8("—"),
                                 QString::fromUtf8("Отчёт… Ctrl+P"), QString::fromUtf8("Основная надпись… "),
                                 QString::fromUtf8("—"), QString::fromUtf8("Каталоги кабелей… "),
                                 QString::fromUtf8("—"), QString::fromUtf8("Выход ")}));
    // The central widget's size leaves out the menu bar, so this holds only if the menu takes no
    // room from the form.
    QCOMPARE(form_->centralWidget()->size(), QSize(514, 307));
    QCOMPARE(form_->windowTitle(), kCaption);
}

// Saving calculates the inputs without touching the window: the outputs
// stay as they were, text typed into one included, and the file holds the
// calculated values. Opening shows them again and switches to the results.
void SavedDesignTest::saveThenOpenShowsTheSameValues() {
    typeInto("Edit1", "72" + separator() + "5");
    typeInto("ComboBox2", "3");
    typeInto("ComboBox4", "QR-2");
    typeInto("Edit3", "96");
    // An output box typed over by hand: saving must leave the note alone, and opening must replace
    // it with the calculated value.
    typeInto("Edit4", "my note");
    const QStringList beforeSaving = windowState();
    const cablesel::InputTexts saved = form_->inputTexts();

    // Given without an extension; the title and the file read below show that ".cablesel" is
    // added.
    chooser_->answer = path("span 72");
    MessageBoxAnswerer answerer;
    press(Qt::Key_S);
    QCOMPARE(chooser_->asked, 1);
    QVERIFY(!answerer.seen().has_value());
    const QString title = QString::fromUtf8("span 72.cablesel — ") + kCaption;
    QCOMPARE(form_->windowTitle(), title);
    QStringList expectedState = beforeSaving;
    expectedState.back() = title;
    QCOMPARE(windowState(), expectedState);
    const cablesel::DesignRecord record = cablesel::readDesignFile(path("span 72.cablesel").toStdString());
    QCOMPARE(record.inputs.span, saved.span);
    // Both sides are compared as shown text, so digits beyond those the box displays do not
    // matter. The first recorded value belongs to the first of kResultFields.
    QCOMPARE(QString::fromStdString(cablesel::formatCutValue(record.results.values[0], separator().toStdString())),
             shownValues(saved).front());

    // Something else on the screen, then the file again, from the keyboard.
    typeInto("Edit1", "40");
    typeInto("ComboBox4", "ZV-2");
    QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
    // Changes the tab as well, so that the results page checked below is reached by opening the
    // file.
    child<QTabWidget>("PageControl1")->setCurrentIndex(2);
    chooser_->answer = path("span 72.cablesel");
    press(Qt::Key_O);

    QVERIFY(!answerer.seen().has_value());
    QCOMPARE(form_->inputTexts().span, saved.span);
    QCOMPARE(form_->inputTexts().cableType, saved.cableType);
    QCOMPARE(form_->inputTexts().icingRegion, saved.icingRegion);
    // Covers all thirteen boxes, so neither the note nor the values of the 40 m design may remain.
    QCOMPARE(outputTexts(), shownValues(saved));
    QCOMPARE(currentTab(), QString("TabSheet2"));
    QCOMPARE(form_->windowTitle(), title);

    // The next save suggests the file it came from.
    chooser_->answer.clear();
    press(Qt::Key_S);
    // The suggestion is the full path, extension included, and not just the name.
    QCOMPARE(chooser_->lastSuggestion, path("span 72.cablesel"));
}

// The 4 kN cable of the default inputs (line 6 of zv1.txt) gets a higher
// permissible load after saving; its long-term load, the permissible load
// less 0.11264 kN, goes from 1.18736 to 1.28736.
void SavedDesignTest::aChangedCatalogueValueIsListedOnOpening() {
    // No input is typed, so the design holds the values a new window starts with.
    chooser_->answer = path("defaults.cablesel");
    clickFileItem("SaveDesign");
    const cablesel::DesignRecord saved = cablesel::readDesignFile(path("defaults.cablesel").toStdString());
    replaceLine("zv1.txt", 6, "4 36 9.6 8.8 85 8 7.2E-06 1.4");
    // Hashed after the replacement, as the message must name the file as it is now; the old hash
    // comes from the saved record.
    const QByteArray changedHash = [] {
        QFile file("zv1.txt");
        file.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
    }();

    MessageBoxAnswerer answerer;
    clickFileItem("OpenDesign");

    QVERIFY(answerer.seen().has_value());
    QCOMPARE(answerer.seen()->icon, QMessageBox::Warning);
    QCOMPARE(answerer.seen()->caption, QCoreApplication::applicationName());
    QCOMPARE(answerer.seen()->buttons, QStringList{"OK"});
    // Both differences arrive in one box, and outputs that stayed the same are not listed. Values
    // are cut, not rounded: 1.4 - 0.11264 = 1.28736 is shown as 1.28, and the earlier 1.18736 as
    // 1.18, where rounding would give 1.19.
    QCOMPARE(answerer.seen()->text,
             QString::fromUtf8("Результаты расчёта изменились с момента сохранения:\n"
                               "• Каталог \"zv1.txt\" изменился: SHA-256 был ") +
                 QString::fromStdString(saved.catalogue.sha256) + QString::fromUtf8(", стал ") + changedHash +
                 QString::fromUtf8("\n• Длительно допустимая растягивающая нагрузка, кН: было 1") + separator() +
                 QString::fromUtf8("18, стало 1") + separator() + "28");
    // The new results are shown.
    QCOMPARE(edit("Edit17")->text(), "1" + separator() + "28");
    // A warning about changed results does not stop the design from opening.
    QCOMPARE(currentTab(), QString("TabSheet2"));
}

void SavedDesignTest::aFileThatCannotBeOpenedChangesNothing_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a design file") << QByteArray("span=50\n")
                                       << QString::fromUtf8(
                                              "Файл \"design.cablesel\" не является файлом расчёта "
                                              "cablesel.");
    // The version is judged before the rest of the content: this file has no inputs at all, yet
    // the message speaks only of the version.
    QTest::newRow("newer format") << QByteArray("{\"format\": \"cablesel-design\", \"formatVersion\": 7}")
                                  << QString::fromUtf8(
                                         "Файл \"design.cablesel\" сохранён в формате версии 7, а эта "
                                         "версия программы читает формат версии 2. Откройте его более "
                                         "новой версией программы.");
    // Format version 1 is older than the 2 the program names as its own, yet the complaint is
    // about the span: an older version number is not itself a reason to refuse the file.
    QTest::newRow("a text that is not a string") << QByteArray(
                                                        "{\"format\": \"cablesel-design\", \"formatVersion\": 1, "
                                                        "\"programVersion\": \"3.2\", \"decimalSeparator\": \".\", "
                                                        "\"inputs\": {\"span\": 50}}")
                                                 << QString::fromUtf8(
                                                        "Файл \"design.cablesel\" повреждён: значение "
                                                        "\"inputs.span\" должно быть текстом в кавычках.");
    // Empty content is the mark for "write no file", so this table cannot describe a file that
    // exists but is empty.
    QTest::newRow("missing") << QByteArray()
                             << QString::fromUtf8(
                                    "Не удалось открыть файл \"design.cablesel\": нет такого файла или "
                                    "папки.");
}

void SavedDesignTest::aFileThatCannotBeOpenedChangesNothing() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    // A design on the screen, with a file, a typed output and another tab.
    typeInto("Edit1", "60");
    // Saving first gives the window a file and a title of its own, which the failed opening could
    // otherwise wrongly replace.
    chooser_->answer = path("shown.cablesel");
    press(Qt::Key_S);
    QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
    typeInto("Edit6", "typed");
    child<QTabWidget>("PageControl1")->setCurrentIndex(2);
    // Taken after the last change to the window, so any difference later is due to the failed
    // opening.
    const QStringList before = windowState();
    // The rows share this name and folder. Without the removal, the "missing" row would find the
    // file written by the row before it.
    QFile::remove(path("design.cablesel"));
    if (!content.isEmpty()) {
        QFile file(path("design.cablesel"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    chooser_->answer = path("design.cablesel");
    MessageBoxAnswerer answerer;
    press(Qt::Key_O);

    QVERIFY(answerer.seen().has_value());
    QCOMPARE(answerer.seen()->text, message);
    QCOMPARE(answerer.seen()->icon, QMessageBox::Critical);
    QCOMPARE(answerer.seen()->caption, QCoreApplication::applicationName());
    QCOMPARE(windowState(), before);
    // The document's path is not part of windowState(). If it moved to the refused file, the title
    // could still look right.
    QCOMPARE(form_->designDocument().filePath(), path("shown.cablesel"));
}

void SavedDesignTest::aFailingCalculationIsShownAndNothingIsSaved() {
    typeInto("ComboBox2", "abc");
    // Taken after the typing, so the faulty text itself must also remain in its box.
    const QStringList before = windowState();
    chooser_->answer = path("never.cablesel");
    MessageBoxAnswerer answerer;
    press(Qt::Key_S);

    QVERIFY(answerer.seen().has_value());
    QCOMPARE(answerer.seen()->text, QString("'abc' is not a valid integer value."));
    // The calculation comes before the file dialog, so the user is not asked for a name that would
    // then go unused.
    QCOMPARE(chooser_->asked, 0);
    QVERIFY(!QFile::exists(path("never.cablesel")));
    QCOMPARE(windowState(), before);
}

// A design whose inputs no longer calculate (here: a file written by hand)
// still opens: the inputs are set to fix, and the error is shown as
// "Рассчитать" shows it.
void SavedDesignTest::aFailingRecalculationKeepsTheOpenedInputs_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // The smallest count past the limit of 144.
    QTest::newRow("145 fibres") << "Edit3"
                                << "145" << QString::fromUtf8("Число волокон должно быть не больше 144.");
    QTest::newRow("a negative span") << "Edit1"
                                     << "-50" << QString::fromUtf8("Пролёт должен быть больше 0 м.");
    // Differs from the first listed terrain in the capital letter alone, so the match is
    // case-sensitive.
    QTest::newRow("a terrain with a capital")
        << "ComboBox1" << QString::fromUtf8("Открытая местность")
        << QString::fromUtf8(
               "Тип местности «Открытая местность» не из списка: открытая местность, с препятствиями ниже опор, с "
               "препятствиями выше опор.");
    // Once a 32 KB box: the box shows the first 999 characters and "…".
    const QString digits(900000, u'7');
    // The opening quote and 998 digits make the 999 characters, and the ellipsis is the
    // thousandth. The closing quote falls in the part cut away.
    QTest::newRow("a span of 900000 digits") << "Edit1" << digits << "'" + digits.left(998) + QString::fromUtf8("…");
}

void SavedDesignTest::aFailingRecalculationKeepsTheOpenedInputs() {
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, message);
    cablesel::DesignRecord record;
    // Picks the one input the row spoils; the others keep the defaults of a new record. The two
    // span rows fall through to the last branch.
    std::string cablesel::InputTexts::*typed = control == "Edit3"       ? &cablesel::InputTexts::fibreCount
                                               : control == "ComboBox1" ? &cablesel::InputTexts::terrain
                                                                        : &cablesel::InputTexts::span;
    record.inputs.*typed = text.toStdString();
    record.programVersion = "3.2";
    record.catalogue = {"zv1.txt", std::string(64, '0')};
    // Written directly, because the window saves nothing when the calculation fails, as
    // aFailingCalculationIsShownAndNothingIsSaved() shows.
    cablesel::writeDesignFile(path("refused.cablesel").toStdString(), record);
    chooser_->answer = path("refused.cablesel");
    MessageBoxAnswerer answerer;
    press(Qt::Key_O);

    QVERIFY(answerer.seen().has_value());
    QCOMPARE(answerer.seen()->text, message);
    // Exactly one box: the error is not followed by a list of changed results, as there are no new
    // results to compare.
    QCOMPARE(answerer.seenAll().size(), 1);
    const QWidget* box = child<QWidget>(qPrintable(control));
    const auto* combo = qobject_cast<const QComboBox*>(box);
    // A line edit keeps at most its maxLength characters.
    const auto* line = combo != nullptr ? combo->lineEdit() : qobject_cast<const QLineEdit*>(box);
    // For the short rows left() returns the whole text. The 900000 digits are expected cut to the
    // box's limit, although the calculation's message quotes them from the start.
    QCOMPARE(line->text(), text.left(line->maxLength()));
    // The results page is not brought up when there is nothing to show on it.
    QCOMPARE(currentTab(), QString("TabSheet1"));
    // The design counts as opened despite the error, so the title names its file.
    QCOMPARE(form_->windowTitle(), QString::fromUtf8("refused.cablesel — ") + kCaption);
}

// Saved where the decimal separator is "," (or "." where it is ","): the
// real numbers are shown, and calculated, with the user's separator.
void SavedDesignTest::aDesignSavedUnderOtherRegionalSettingsOpens() {
    // Whichever separator this machine uses, the file is written with a different one, so the
    // conversion is exercised everywhere.
    const std::string other = separator() == "," ? "." : ",";
    cablesel::InputTexts texts;
    texts.span = "72" + other + "5";
    texts.sagPercent = "1" + other + "5";
    texts.suspensionHeight = "17" + other + "5";
    // The results are recorded with the same separator and the catalogues in the test folder, so
    // the recalculation on opening has the same data to work from.
    cablesel::writeDesignFile(path("elsewhere.cablesel").toStdString(),
                              cablesel::recordDesign(texts, {}, {other, folder_.path().toStdString()}));
    chooser_->answer = path("elsewhere.cablesel");
    MessageBoxAnswerer answerer;
    press(Qt::Key_O);

    // The same numbers written with another separator must not be reported as changed results.
    QVERIFY(!answerer.seen().has_value());
    QCOMPARE(edit("Edit1")->text(), "72" + separator() + "5");
    QCOMPARE(edit("Edit2")->text(), "1" + separator() + "5");
    QCOMPARE(edit("Edit18")->text(), "17" + separator() + "5");
    QCOMPARE(currentTab(), QString("TabSheet2"));
}

void SavedDesignTest::exitInTheMenuClosesTheWindow() {
    clickFileItem("ExitProgram");
    // The window is closed but the object still belongs to form_, so it can be asked here and is
    // destroyed in cleanup().
    QVERIFY(!form_->isVisible());
}

// Creates the QApplication before the test object, as widgets need one. The moc output is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(SavedDesignTest)
#include "SavedDesignTest.moc"
