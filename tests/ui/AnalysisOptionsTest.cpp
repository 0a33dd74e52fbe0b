// The options of the analysis windows as part of the design: typed into the
// windows, saved with "Сохранить расчёт…", and back in the windows of a
// fresh main window after "Открыть расчёт…" (the windows are linked in; the
// file dialogs are answered as a user answers them).
#include <memory>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include "analysis/SagWindow.h"
#include "analysis/StringingTable.h"
#include "design/DesignFile.h"
#include "engine/CableType.h"
#include "engine/NumberText.h"
#include "engine/Quantities.h"
#include "tests/ui/AnalysisWindowsSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/AnalysisMenu.h"
#include "ui/DesignDocument.h"
#include "ui/ErrorReporter.h"
#include "ui/Unit1.h"
#include "ui/analysis/AnalysisWindow.h"
#include "ui/analysis/ResultTable.h"

using cablesel::AnalysisOptions;
using cablesel::testing::chooseFileInDialog;
using cablesel::testing::chooseMenuItem;
using cablesel::testing::decimalSeparator;
using cablesel::testing::kAnalysisMenu;
using cablesel::testing::kSagWindowItem;
using cablesel::testing::kSpanProfileItem;
using cablesel::testing::kStringingItem;
using cablesel::testing::local;
using cablesel::testing::ModalAnswerer;
using cablesel::testing::typeInto;
using cablesel::ui::AnalysisWindow;
using cablesel::ui::ResultTable;

namespace {

const QString kFile = QString::fromUtf8("Файл");

// Flattens the table's displayed texts row by row, so a whole table compares with one list. The
// window must contain a ResultTable, as its model is used straight away.
QStringList cellsOf(const AnalysisWindow* window) {
    const QStandardItemModel* model = window->findChild<ResultTable*>()->model();
    QStringList cells;
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
    return cells;
}

}  // namespace

// Each test drives the main window through its menus and input fields, with private folders for
// catalogues and saved designs. State passes between two main windows solely through the design
// file, which is what the round trip checks.
class AnalysisOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void optionsTypedAreSavedAndComeBackOnOpening();
    void clearanceAndGroundRiseAreTheSpansInBothWindows();
    void anInputThatIsNoNumberStopsTheSaving();

private:
    void newMainWindow() {
        // The new form is built before the assignment destroys the old one, so pointers into the
        // previous form's windows are invalid after this call and must be fetched again.
        form_ = std::make_unique<TForm1>(reporter_);
        // The source is set before a test uses the menu, so the windows come from the linked-in
        // code. The lambda refers to a member declared before form_, which therefore outlives the
        // form.
        form_->analysisMenu().setPluginSource([this]() -> cablesel::ui::AnalysisWindowsPlugin& { return linked_; });
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    AnalysisWindow* open(const QString& item, const char* windowName) {
        chooseMenuItem(form_->menuBar(), kAnalysisMenu, item);
        auto* window = form_->findChild<AnalysisWindow*>(windowName);
        // A helper that returns a value cannot use QVERIFY, which returns nothing, so a missing
        // window ends the program with its name instead of leading to a null pointer.
        if (window == nullptr || !QTest::qWaitForWindowExposed(window)) qFatal("no window %s", windowName);
        return window;
    }
    static QLineEdit* input(const AnalysisWindow* window, const char* name) {
        auto* input = window->findChild<QLineEdit*>(name);
        if (input == nullptr) qFatal("no input %s", name);
        return input;
    }
    static QStringList inputTexts(const AnalysisWindow* window, std::initializer_list<const char*> names) {
        QStringList texts;
        for (const char* name : names) texts << input(window, name)->text();
        return texts;
    }
    // "Файл" > the item, its file dialog answered with the file's path;
    // returns the message boxes shown.
    QList<cablesel::testing::SeenMessageBox> chooseFileItem(const char* item, const QString& file) {
        // The answerer must exist before the item is chosen, because the modal dialog blocks
        // chooseMenuItem until something answers it.
        ModalAnswerer answerer({[&](QWidget& dialog) { chooseFileInDialog(dialog, file); }});
        chooseMenuItem(form_->menuBar(), kFile, QString::fromUtf8(item));
        return answerer.seen();
    }

    QTemporaryDir catalogueFolder_;
    QTemporaryDir designFolder_;
    QString startFolder_;
    cablesel::ui::MessageBoxErrorReporter reporter_;
    cablesel::testing::LinkedAnalysisWindows linked_;
    // Declared last, so the form is destroyed first, while the reporter and the window source it
    // uses still exist.
    std::unique_ptr<TForm1> form_;
};

void AnalysisOptionsTest::initTestCase() {
    startFolder_ = QDir::currentPath();
    QVERIFY(catalogueFolder_.isValid() && designFolder_.isValid());
    // Copies the catalogue file of each cable type into the temporary folder that init() makes the
    // working directory.
    for (const cablesel::CableTypeDefinition& type : cablesel::kCableTypes) {
        const QString file = type.catalogue.fileName;
        QVERIFY(QFile::copy(QStringLiteral(CABLESEL_SHIPPED_DATA_DIR "/") + file, catalogueFolder_.filePath(file)));
    }
}

void AnalysisOptionsTest::init() {
    // The working directory is set before the main window is built and shown, so the catalogue
    // files are in place from its start.
    QVERIFY(QDir::setCurrent(catalogueFolder_.path()));
    newMainWindow();
}

void AnalysisOptionsTest::cleanup() {
    // The form goes before the directory changes back, so it never runs with another working
    // directory than the one it was built in.
    form_.reset();
    QDir::setCurrent(startFolder_);
}

void AnalysisOptionsTest::optionsTypedAreSavedAndComeBackOnOpening() {
    // Typed key by key; the stringing table's rating picked with the mouse.
    AnalysisWindow* stringing = open(kStringingItem, "StringingWindow");
    typeInto(input(stringing, "TemperatureFrom"), "-20");
    typeInto(input(stringing, "TemperatureTo"), "35");
    // Numbers with a fraction are typed with the separator of the current locale, as the windows
    // expect them.
    typeInto(input(stringing, "TemperatureStep"), local("2.5"));
    typeInto(input(stringing, "Returns"), "4");
    auto* rating = stringing->findChild<QComboBox*>("Rating");
    rating->showPopup();
    QAbstractItemView* list = rating->view();
    // The popup is a window of its own and must be on the screen before a click at the row's
    // position can reach it.
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
    const double chosenRating = rating->currentData().toDouble();
    // An entry without a number as its data would convert to 0, so this shows that the click
    // picked an actual rating.
    QVERIFY(chosenRating > 0);
    AnalysisWindow* sagWindow = open(kSagWindowItem, "SagWindowWindow");
    typeInto(input(sagWindow, "Clearance"), local("7.5"));
    typeInto(input(sagWindow, "GroundRise"), local("0.5"));
    typeInto(input(sagWindow, "SagFrom"), local("0.5"));
    typeInto(input(sagWindow, "SagTo"), "6");

    const QString file = designFolder_.filePath(QString::fromUtf8("пролёт.cablesel"));
    // An empty list means that saving raised no message box.
    QVERIFY(chooseFileItem("Сохранить расчёт…", file).isEmpty());
    // The file is read by the engine's reader, not through a window, so a mistake shared by the
    // saving and opening windows could not hide. encodeName turns the Cyrillic name into the bytes
    // the file system uses.
    const AnalysisOptions saved = cablesel::readDesignFile(QFile::encodeName(file).toStdString()).analysis;
    QCOMPARE(saved.stringing.temperatureFrom, -20.0);
    QCOMPARE(saved.stringing.temperatureTo, 35.0);
    QCOMPARE(saved.stringing.temperatureStep, 2.5);
    QCOMPARE(saved.stringing.returns, 4);
    // Compared as an optional, so a file that holds no rating fails here too.
    QCOMPARE(saved.stringing.rating, std::optional(chosenRating));
    QCOMPARE(saved.sagWindow.clearance, std::optional(7.5));
    QCOMPARE(saved.sagWindow.groundRise, 0.5);
    QCOMPARE(saved.sagWindow.sagFrom, 0.5);
    QCOMPARE(saved.sagWindow.sagTo, 6.0);

    // A fresh main window: the stringing window is open with its defaults
    // when the design is opened, the sag window is opened afterwards.
    newMainWindow();
    stringing = open(kStringingItem, "StringingWindow");
    // The defaults differ from the typed values in all four fields, so the values seen after
    // opening must come from the file.
    QCOMPARE(inputTexts(stringing, {"TemperatureFrom", "TemperatureTo", "TemperatureStep", "Returns"}),
             (QStringList{"-40", "40", "5", "3"}));
    QVERIFY(chooseFileItem("Открыть расчёт…", file).isEmpty());
    QCOMPARE(inputTexts(stringing, {"TemperatureFrom", "TemperatureTo", "TemperatureStep", "Returns"}),
             (QStringList{"-20", "35", local("2.5"), "4"}));
    // Fetched again, since the earlier combo box was destroyed with the first main window.
    rating = stringing->findChild<QComboBox*>("Rating");
    QCOMPARE(rating->currentData().toDouble(), chosenRating);
    // Calculated again with them, as the opened design's calculation ran.
    const cablesel::CalculationOptions options{decimalSeparator(), {}};
    namespace q = cablesel::quantities;
    QStringList expectedCells;
    // The expected texts are computed from the options read from the file and the main window's
    // inputs, five quantities per row in column order, and formatted with the current separator.
    // That is the row-by-row order cellsOf() returns.
    for (const cablesel::StringingRow& row :
         cablesel::computeStringingTable(form_->inputTexts(), options, saved.stringing).rows)
        for (const auto& [quantity, value] :
             {std::pair{&q::temperature, row.temperature}, std::pair{&q::sag, row.sag},
              std::pair{&q::tension, row.tension}, std::pair{&q::supportTension, row.supportTension},
              std::pair{&q::waveReturnTime, row.waveReturnTime}})
            expectedCells << QString::fromStdString(cablesel::quantityText(*quantity, value, decimalSeparator()));
    QCOMPARE(cellsOf(stringing), expectedCells);

    sagWindow = open(kSagWindowItem, "SagWindowWindow");
    // This window did not exist when the design was opened, so the values must have been kept by
    // the main window until now.
    QCOMPARE(inputTexts(sagWindow, {"Clearance", "GroundRise", "SagFrom", "SagTo"}),
             (QStringList{local("7.5"), local("0.5"), local("0.5"), "6"}));
    // The clearance is given: the window calculated on opening.
    const cablesel::SagWindow expected = cablesel::computeSagWindow(form_->inputTexts(), options, {7.5, 0.5, 0.5, 6});
    // Compares the number of cells, five columns to a row: three computed rows would need fifteen
    // cells.
    QCOMPARE(cellsOf(sagWindow).size(), 5 * static_cast<qsizetype>(expected.rows.size()));
}

void AnalysisOptionsTest::clearanceAndGroundRiseAreTheSpansInBothWindows() {
    AnalysisWindow* profile = open(kSpanProfileItem, "SpanProfileWindow");
    // Neither value is saved to a file here; the two windows share them through the open design.
    typeInto(input(profile, "Clearance"), "9");
    typeInto(input(profile, "GroundRise"), local("1.25"));
    // Opened afterwards, the sag window shows them.
    AnalysisWindow* sagWindow = open(kSagWindowItem, "SagWindowWindow");
    QCOMPARE(inputTexts(sagWindow, {"Clearance", "GroundRise"}), (QStringList{"9", local("1.25")}));
    // Typed there, they show in the profile at once; a text that is no
    // number yet changes nothing in the other window.
    typeInto(input(sagWindow, "Clearance"), "11");
    QCOMPARE(input(profile, "Clearance")->text(), "11");
    typeInto(input(sagWindow, "GroundRise"), "abc");
    // "abc" stays in the field where it was typed, while the profile keeps the last valid number,
    // 1.25.
    QCOMPARE(input(profile, "GroundRise")->text(), local("1.25"));
    // An empty clearance is none given.
    typeInto(input(profile, "Clearance"), "");
    QCOMPARE(input(sagWindow, "Clearance")->text(), "");
    // Empty is stored as no value, which differs from a clearance of 0.
    QCOMPARE(form_->designDocument().analysisOptions().sagWindow.clearance, std::nullopt);
}

void AnalysisOptionsTest::anInputThatIsNoNumberStopsTheSaving() {
    AnalysisWindow* stringing = open(kStringingItem, "StringingWindow");
    typeInto(input(stringing, "TemperatureStep"), "abc");
    stringing->close();
    // The error box comes instead of the file dialog, also for a window
    // that is closed (it keeps what was typed into it).
    ModalAnswerer answerer({ModalAnswerer::pressOkOrYes});
    // One answer is prepared, for the error box. A file dialog appearing instead would not produce
    // the single message checked below.
    chooseMenuItem(form_->menuBar(), kFile, QString::fromUtf8("Сохранить расчёт…"));
    QVERIFY(answerer.answeredAll());
    QCOMPARE(answerer.seen().size(), 1);
    // The message names the window and the field, so the user can find the text to correct even
    // though that window is closed.
    QCOMPARE(answerer.seen().front().text, QString::fromUtf8("Расчёт не сохранён. Окно «Монтажная таблица», поле "
                                                             "«Шаг температуры, °C»: 'abc' is not a valid floating "
                                                             "point value."));
    // The design has still not been given a file, so the refused saving left no trace in the
    // document.
    QVERIFY(form_->designDocument().filePath().isEmpty());
}

QTEST_MAIN(AnalysisOptionsTest)
#include "AnalysisOptionsTest.moc"
