// The main window driven as a user drives it: clicks, typed text, Tab and
// Enter, on the offscreen platform, with the shipped catalogues in the
// working directory.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "engine/CableType.h"
#include "engine/Calculation.h"
#include "engine/EngineError.h"
#include "engine/InputField.h"
#include "engine/NumberText.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/RefusedRequests.h"
#include "tests/ui/ControlOf.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/Appearance.h"
#include "ui/ErrorReporter.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

using cablesel::ResultField;
using cablesel::testing::MessageBoxAnswerer;
using cablesel::testing::RecordingSink;
using cablesel::testing::typeInto;

namespace {

// The output edit box of each field, as the layout assigns them.
const std::pair<ResultField, const char*> kOutputBoxes[] = {
    {ResultField::maxSag, "Edit4"},           {ResultField::maxTension, "Edit6"},
    {ResultField::plus5Sag, "Edit16"},        {ResultField::plus5Tension, "Edit15"},
    {ResultField::longTermLoad, "Edit17"},    {ResultField::plus50Sag, "Edit5"},
    {ResultField::plus50Tension, "Edit8"},    {ResultField::minus50Sag, "Edit9"},
    {ResultField::minus50Tension, "Edit10"},  {ResultField::iceOnlySag, "Edit11"},
    {ResultField::iceOnlyTension, "Edit12"},  {ResultField::windOnlySag, "Edit13"},
    {ResultField::windOnlyTension, "Edit14"},
};

// The separator comes from the system locale. The tests build their expected texts with it, so the
// same comparisons hold on a machine that writes 1,5 and on one that writes 1.5.
QString systemDecimalPoint() { return QLocale::system().decimalPoint(); }

}  // namespace

// Each test gets a new window: init() enters the folder of copied catalogues and shows a TForm1,
// and cleanup() destroys it and leaves the folder. The tests find controls by their layout names,
// work them with simulated input and read back what the window shows. Expected numbers are not
// written down here. They come from running the engine on the same texts into a RecordingSink, so
// what is tested is how the window passes inputs in and results out. Functions ending in _data
// supply the rows for the test of the same name.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startState();
    void captionsEndBeforeTheirControls();
    void nothingIsCutOff();
    void calculationFillsEveryOutputAndShowsTheResultTab_data();
    void calculationFillsEveryOutputAndShowsTheResultTab();
    void errorsAreShownAndLeaveTheWindowAlone_data();
    void errorsAreShownAndLeaveTheWindowAlone();
    void refusedInputsAreShownAndLeaveTheWindowAlone();
    void faultInALaterRowKeepsWhatWasShown();
    void typedOutputStaysUntilTheNextCalculation();
    void enterDoesNotCalculate();
    void typedComboTextIsWhatIsCalculatedAndShown_data();
    void typedComboTextIsWhatIsCalculatedAndShown();
    void pastedTextWithANulByteIsQuotedWhole();
    void tabWalksTheInputsInLayoutOrder();
    void firstTypeInTheListIsZv2();
    void exitClosesTheWindow();
    void aboutMenuShowsTheAboutBoxModally();
    void fullStopRule_data();
    void fullStopRule();

private:
    // Dereferences form_, so this and the helpers built on it may be used only between init() and
    // cleanup().
    template <typename Widget>
    Widget* child(const char* name) const {
        return cablesel::testing::controlOf<Widget>(*form_, name);
    }
    QLineEdit* edit(const char* name) const { return child<QLineEdit>(name); }
    QComboBox* combo(const char* name) const { return child<QComboBox>(name); }
    QTabWidget* pages() const { return child<QTabWidget>("PageControl1"); }
    // Gives the object name of the page, not its caption or index: TabSheet1 holds the inputs and
    // TabSheet2 the results.
    QString currentTab() const { return pages()->currentWidget()->objectName(); }
    QString verdict() const { return child<QLabel>("Label11")->text(); }

    // Clicks the middle of the tab as a user would; index 0 is the inputs, 1 the results, 2 the
    // climate tab. A failed QCOMPARE here is recorded but returns only from this helper, so the
    // calling test runs on.
    void showTab(int index) {
        QTabBar* bar = pages()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCOMPARE(pages()->currentIndex(), index);
    }
    // A real mouse click, so the input tab has to be in front. A calculation that succeeds leaves
    // the result tab in front, which is why tests call showTab(0) before they calculate again.
    void clickCalculate() { QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton); }
    // The texts come in the order of kOutputBoxes, so two lists taken at different times can be
    // compared whole, and front() is the text of Edit4.
    QStringList outputTexts() const {
        QStringList texts;
        for (const auto& [field, name] : kOutputBoxes) texts << edit(name)->text();
        return texts;
    }
    // The widget that holds the keyboard focus, named as the layout names it
    // (an editable combo box's inner line edit counts as the combo box).
    static QString focusedControl() {
        // With no focus anywhere the result is an empty name, which matches no control and so
        // fails the comparison in the test.
        QWidget* focused = QApplication::focusWidget();
        if (focused != nullptr && qobject_cast<QComboBox*>(focused->parentWidget()) != nullptr)
            focused = focused->parentWidget();
        return focused != nullptr ? focused->objectName() : QString();
    }

    // Holds copies of the shipped catalogues for the whole run; QTemporaryDir deletes the folder
    // when the test object is destroyed.
    QTemporaryDir catalogueFolder_;
    // The working directory before the first init() changed it, kept as an absolute path so that
    // cleanup() can return to it from anywhere.
    QString startFolder_;
    // Declared before form_ and so destroyed after it: the window is built with a reference to
    // this reporter.
    cablesel::ui::MessageBoxErrorReporter reporter_;
    std::unique_ptr<TForm1> form_;
};

// Runs once, before the first init(). The appearance is set up before any window exists, and the
// starting folder is noted while it is still the current one.
void MainWindowTest::initTestCase() {
    cablesel::ui::setUpAppearance();
    startFolder_ = QDir::currentPath();
    QVERIFY(catalogueFolder_.isValid());
    for (const cablesel::CableTypeDefinition& type : cablesel::kCableTypes) {
        const QString file = type.catalogue.fileName;
        // QFile::copy does not overwrite, so this also fails if two cable types name the same
        // catalogue file.
        QVERIFY(QFile::copy(QStringLiteral(CABLESEL_SHIPPED_DATA_DIR "/") + file, catalogueFolder_.filePath(file)));
    }
}

// The folder is entered before the window is built, so the window never runs outside the catalogue
// folder. Waiting for exposure matters because the clicks, focus checks and geometry checks that
// follow need a window that is really on the screen.
void MainWindowTest::init() {
    QVERIFY(QDir::setCurrent(catalogueFolder_.path()));
    form_ = std::make_unique<TForm1>(reporter_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

// Destroys the window first and only then changes folder. Some tests move to a folder of their
// own, and one of those is a temporary folder already deleted by now; the absolute start path
// works even so.
void MainWindowTest::cleanup() {
    form_.reset();
    QDir::setCurrent(startFolder_);
}

// Checks the window as it is before any input: title, focus, default texts, empty outputs, size,
// window flags, menus, icon and font. Other tests rely on these defaults, because they type only
// the inputs they change.
void MainWindowTest::startState() {
    QCOMPARE(form_->windowTitle(), QString::fromUtf8("Выбор оптического кабеля ООО \"Ревон\""));
    QCOMPARE(currentTab(), QString("TabSheet1"));
    QCOMPARE(focusedControl(), QString("Edit1"));
    // The cable type starts as ZV-1 although ZV-2 comes first in its list, so the starting text is
    // not simply item 0.
    const std::pair<const char*, const char*> defaults[] = {
        {"Edit1", "50"},
        {"Edit2", "1"},
        {"ComboBox3", "2"},
        {"ComboBox2", "2"},
        {"ComboBox4", "ZV-1"},
        {"Edit3", "16"},
        {"ComboBox1", "открытая местность"},
        {"Edit18", "15"},
    };
    for (const auto& [name, text] : defaults) {
        auto* widget = child<QWidget>(name);
        // Combo boxes and edit boxes give their text through different calls, so the cast decides
        // which one to read.
        const QString shown =
            qobject_cast<QComboBox*>(widget) != nullptr ? combo(name)->currentText() : edit(name)->text();
        QCOMPARE(shown, QString::fromUtf8(text));
    }
    for (const QString& text : outputTexts()) QVERIFY(text.isEmpty());
    // The dots stand where a calculation later puts the load, so this text also tells that nothing
    // has been calculated yet.
    QCOMPARE(verdict(), QString::fromUtf8("Необходимо выбрать кабель на ...кН"));

    // Fixed size with the client area below the menu; minimise only.
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    QCOMPARE(form_->centralWidget()->size(), QSize(514, 307));
    QCOMPARE(form_->centralWidget()->y(), form_->menuBar()->height());
    // The native window's flags are what the window manager sees; QWidget
    // keeps the window-menu hint it adds to a window with a minimise button.
    const Qt::WindowFlags flags = form_->windowHandle()->flags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QStringList menus;
    // Compares the captions as a list, so a missing, added or reordered menu fails as well as a
    // renamed one.
    for (const QAction* menu : form_->menuBar()->actions()) menus << menu->text();
    QCOMPARE(menus, (QStringList{QString::fromUtf8("Файл"), QString::fromUtf8("Анализ"), QString::fromUtf8("Помощь")}));
    // "Помощь" with its one item; the menus before it have tests of their own.
    QCOMPARE(form_->menuBar()->actions().back()->menu()->actions(), QList<QAction*>{child<QAction>("N2")});
    QCOMPARE(child<QAction>("N2")->text(), QString::fromUtf8("О программе"));

    // The application icon: 32 x 32 in at most 16 colours.
    const QImage icon = QApplication::windowIcon().pixmap(32, 32).toImage();
    QCOMPARE(icon.size(), QSize(32, 32));
    // QImage::pixel includes the alpha value, so one colour at two opacities counts as two of the
    // 16, and transparent pixels count too.
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) colours.insert(icon.pixel(x, y));
    QVERIFY(colours.size() <= 16);
    // Equal cache keys mean the window uses the application's icon itself, not another one that
    // merely looks the same.
    QCOMPARE(form_->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());

    // The substitute face is really there and carries Cyrillic.
    const QFontInfo used(edit("Edit1")->font());
    QVERIFY2(QFontDatabase::families(QFontDatabase::Cyrillic).contains(used.family()), qPrintable(used.family()));
    QCOMPARE(used.pixelSize(), 11);
    QVERIFY(used.bold());
}

void MainWindowTest::captionsEndBeforeTheirControls() {
    // Each caption with the control to its right, on the same row.
    const std::pair<const char*, const char*> rows[] = {
        {"Label3", "Edit1"},     {"Label7", "Edit2"},   {"Label4", "ComboBox3"}, {"Label5", "ComboBox2"},
        {"Label9", "ComboBox4"}, {"Label10", "Edit3"},  {"Label2", "ComboBox1"}, {"Label32", "Edit18"},
        {"Label6", "Edit4"},     {"Label8", "Edit6"},   {"Label29", "Edit16"},   {"Label30", "Edit15"},
        {"Label31", "Edit17"},   {"Label16", "Edit5"},  {"Label17", "Edit8"},    {"Label19", "Edit9"},
        {"Label20", "Edit10"},   {"Label24", "Edit11"}, {"Label25", "Edit12"},   {"Label26", "Edit13"},
        {"Label27", "Edit14"},
    };
    // Measures the text itself and not the label, which may be wider or narrower than its caption.
    // The x() values are relative to the parent, so both widgets of a pair must share one. A
    // caption at x 8 with 60 pixels of text ends at 68: a control starting at 68 passes, one at 67
    // fails.
    for (const auto& [captionName, controlName] : rows) {
        auto* caption = child<QLabel>(captionName);
        auto* control = child<QWidget>(controlName);
        const int textWidth = QFontMetrics(caption->font()).horizontalAdvance(caption->text());
        QVERIFY2(caption->x() + textWidth <= control->x(), qPrintable(QStringLiteral("%1 ends at %2, %3 starts at %4")
                                                                          .arg(captionName)
                                                                          .arg(caption->x() + textWidth)
                                                                          .arg(controlName)
                                                                          .arg(control->x())));
    }
}

void MainWindowTest::nothingIsCutOff() {
    // Every control lies wholly inside its tab, every label shows its whole
    // text, and no two labels of a tab overlap.
    for (const char* sheetName : {"TabSheet1", "TabSheet2", "TabSheet3"}) {
        auto* sheet = child<QWidget>(sheetName);
        // Direct children only, since geometry() is relative to the parent. The line edit inside a
        // combo box, for example, has coordinates that mean nothing on the sheet.
        const QList<QWidget*> controls = sheet->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Without this an empty sheet would pass, as the loops below would have nothing to check.
        QVERIFY(!controls.isEmpty());
        for (QWidget* control : controls)
            QVERIFY2(sheet->rect().contains(control->geometry()),
                     qPrintable(control->objectName() + " reaches outside " + sheetName));
        const QList<QLabel*> labels = sheet->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        for (QLabel* label : labels) {
            QVERIFY2(label->width() >= label->sizeHint().width() && label->height() >= label->sizeHint().height(),
                     qPrintable(label->objectName()));
            // Compares each label with every label of the sheet, itself included; a label always
            // intersects itself, so that pair is let through.
            for (QLabel* other : labels)
                QVERIFY2(label == other || !label->geometry().intersects(other->geometry()),
                         qPrintable(label->objectName() + " overlaps " + other->objectName()));
        }
    }
    QVERIFY(form_->centralWidget()->rect().contains(child<QLabel>("Label1")->geometry()));
    QVERIFY(form_->centralWidget()->rect().contains(pages()->geometry()));
}

// Each row starts from a different tab, so the switch to the results is checked from the inputs,
// from the results themselves and from the climate tab.
void MainWindowTest::calculationFillsEveryOutputAndShowsTheResultTab_data() {
    QTest::addColumn<int>("startTab");
    QTest::addColumn<QString>("span");
    QTest::addColumn<QString>("icingRegion");
    QTest::addColumn<QString>("cableType");
    QTest::addColumn<QString>("fibreCount");
    QTest::addColumn<QString>("verdictStart");
    // Only the beginning of this verdict is fixed, as the load follows it; the test therefore
    // checks verdictStart with startsWith. The other verdict is a complete sentence.
    const QString selected = QString::fromUtf8("Необходимо выбрать кабель на ");
    const QString noneFits = QString::fromUtf8("Невозможно подобрать необходимый кабель. Измените условия!");
    QTest::newRow("defaults, from the inputs") << 0 << "50"
                                               << "2"
                                               << "ZV-1"
                                               << "16" << selected;
    QTest::newRow("QR-2, from the results") << 1 << "80"
                                            << "3"
                                            << "QR-2"
                                            << "96" << selected;
    QTest::newRow("QR-1 over 120 m, from the climate tab") << 2 << "120"
                                                           << "4"
                                                           << "QR-1"
                                                           << "48" << noneFits;
}

// Types four inputs, asks the engine for its answer to the same texts, presses the button and
// compares every output box and the verdict with that answer.
void MainWindowTest::calculationFillsEveryOutputAndShowsTheResultTab() {
    QFETCH(int, startTab);
    QFETCH(QString, span);
    QFETCH(QString, icingRegion);
    QFETCH(QString, cableType);
    QFETCH(QString, fibreCount);
    QFETCH(QString, verdictStart);
    typeInto(edit("Edit1"), span);
    typeInto(combo("ComboBox2"), icingRegion);
    typeInto(combo("ComboBox4"), cableType);
    typeInto(edit("Edit3"), fibreCount);

    // The engine's own answer for the same texts, for comparison.
    cablesel::InputTexts texts;
    // Only the four typed fields are set. The other four keep the defaults of InputTexts, which
    // have to equal the window's own defaults or the two calculations would have different inputs.
    texts.span = span.toStdString();
    texts.icingRegion = icingRegion.toStdString();
    texts.cableType = cableType.toStdString();
    texts.fibreCount = fibreCount.toStdString();
    const std::string separator = systemDecimalPoint().toStdString();
    RecordingSink expected;
    // Runs in the folder that init() entered, the same one the window calculates in, so both work
    // from the same catalogues.
    cablesel::runCalculation(texts, expected, {separator, {}});

    if (startTab == 0) {
        clickCalculate();
    } else {
        // "Рассчитать" lives on the input tab; from another tab it can only
        // be pressed by the program itself.
        showTab(startTab);
        child<QPushButton>("Button1")->click();
    }

    QCOMPARE(currentTab(), QString("TabSheet2"));
    // Whole numbers show no separator, so a row giving nothing else would leave the separator
    // untested. The flag turns true once one box contains it, as "1,25" does where the separator
    // is a comma.
    bool someFraction = false;
    for (const auto& [field, name] : kOutputBoxes) {
        const QString shown = edit(name)->text();
        QCOMPARE(shown, QString::fromStdString(cablesel::formatCutValue(expected.shown.value(field), separator)));
        someFraction = someFraction || shown.contains(systemDecimalPoint());
    }
    QVERIFY2(someFraction, "the values are shown with the user's decimal separator");
    QCOMPARE(verdict(), QString::fromStdString(expected.shown.verdict));
    QVERIFY2(verdict().startsWith(verdictStart), qPrintable(verdict()));
    const QLabel* label = child<QLabel>("Label11");
    // The verdict has changed since the window was built, so the width check that
    // nothingIsCutOff() makes on the starting text does not cover it.
    QVERIFY(label->width() >= label->sizeHint().width());
}

// Each row makes one thing wrong. Either a typed input is bad and zv1 stays "shipped", or the
// input is the valid default and the catalogue is bad. "missing" creates no file at all, so the
// calculation meets an empty folder.
void MainWindowTest::errorsAreShownAndLeaveTheWindowAlone_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("zv1");  // what zv1.txt is when "Рассчитать" is pressed
    QTest::addColumn<QString>("message");
    const QString shipped = "shipped";
    QTest::newRow("span 0") << "Edit1"
                            << "0" << shipped << QString::fromUtf8("Пролёт должен быть больше 0 м.");
    // "%" lies below "." and so takes no full stop.
    QTest::newRow("sag 0") << "Edit2"
                           << "0" << shipped << QString::fromUtf8("Стрела провиса должна быть больше 0 %");
    QTest::newRow("icing region abc") << "ComboBox2"
                                      << "abc" << shipped << "'abc' is not a valid integer value.";
    QTest::newRow("fibre count 145") << "Edit3"
                                     << "145" << shipped
                                     << QString::fromUtf8("Число волокон должно быть не больше 144.");
    QTest::newRow("missing catalogue") << "Edit1"
                                       << "50"
                                       << "missing"
                                       << "File not found.";
    // Once these hung the window for ever: opening a FIFO waits for a
    // writer, and /dev/zero never ends.
    const QString notAFile = QString::fromUtf8("Каталог \"zv1.txt\" не является обычным файлом.");
    QTest::newRow("catalogue a FIFO") << "Edit1"
                                      << "50"
                                      << "FIFO" << notAFile;
    QTest::newRow("catalogue a link to /dev/zero") << "Edit1"
                                                   << "50"
                                                   << "/dev/zero" << notAFile;
}

// Calculates once with good inputs, spoils one thing, calculates again and checks both the message
// box and that everything else in the window is as it was.
void MainWindowTest::errorsAreShownAndLeaveTheWindowAlone() {
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, zv1);
    QFETCH(QString, message);

    // Earlier outputs from a good calculation, then back to the inputs.
    clickCalculate();
    const QStringList earlierOutputs = outputTexts();
    const QString earlierVerdict = verdict();
    // If the first calculation had shown nothing, comparing the outputs afterwards would prove
    // nothing: empty would equal empty.
    QVERIFY(!earlierOutputs.front().isEmpty());
    showTab(0);

    typeInto(child<QWidget>(qPrintable(control)), text);
    QTemporaryDir otherFolder;
    // mkfifo and symlink take bytes, so the path is converted to the encoding the file system
    // uses.
    const QByteArray zv1File = QFile::encodeName(otherFolder.filePath("zv1.txt"));
    if (zv1 == "FIFO") QCOMPARE(mkfifo(zv1File.constData(), 0600), 0);
    if (zv1 == "/dev/zero") QCOMPARE(symlink("/dev/zero", zv1File.constData()), 0);
    // Only now does the working directory change. The good calculation above has already run on
    // the shipped catalogues, and the button below meets the bad one.
    if (zv1 != "shipped") QVERIFY(QDir::setCurrent(otherFolder.path()));
    // Has to exist before the click, because the box opens and is answered while clickCalculate()
    // is still running; seen() is read straight after it. Made after the good calculation, so what
    // it has seen can only belong to the bad one.
    MessageBoxAnswerer answerer;
    clickCalculate();

    QVERIFY(answerer.seen().has_value());
    QCOMPARE(answerer.seen()->text, message);
    QCOMPARE(answerer.seen()->caption, QCoreApplication::applicationName());
    // Compared with a literal as well, so an empty application name could not satisfy the check
    // above.
    QCOMPARE(answerer.seen()->caption, QString("MainWindowTest"));
    QCOMPARE(answerer.seen()->icon, QMessageBox::Critical);
    QCOMPARE(answerer.seen()->buttons, QStringList{"OK"});

    QCOMPARE(currentTab(), QString("TabSheet1"));
    QCOMPARE(outputTexts(), earlierOutputs);
    QCOMPARE(verdict(), earlierVerdict);
    auto* typedInto = child<QWidget>(qPrintable(control));
    const QString kept = qobject_cast<QComboBox*>(typedInto) != nullptr ? combo(qPrintable(control))->currentText()
                                                                        : edit(qPrintable(control))->text();
    // The refused text stays in its box for the user to correct; it is neither cleared nor put
    // back to the default.
    QCOMPARE(kept, text);
    QVERIFY(form_->isVisible());
}

// Each refusal of the checks, typed as a user types it: the box shows the
// message and every output stays as the last good calculation left it.
void MainWindowTest::refusedInputsAreShownAndLeaveTheWindowAlone() {
    const std::string separator = systemDecimalPoint().toStdString();
    // The untouched defaults, used below to tell which boxes a request changes.
    const cablesel::InputTexts defaults;
    // Must follow the order of kInputFieldDefinitions: the loop below uses one index for both, so
    // a swapped pair would type a text into the wrong box.
    const std::array<const char*, 8> controls = {"Edit1",     "Edit2", "ComboBox3", "ComboBox2",
                                                 "ComboBox4", "Edit3", "ComboBox1", "Edit18"};
    for (const cablesel::testing::RefusedRequest& refused : cablesel::testing::refusedRequests()) {
        // This loop runs inside one test function, so it renews the window itself. Otherwise a
        // text typed for one request would still be there for the next, which types only the
        // fields that differ from the defaults.
        cleanup();
        init();
        clickCalculate();
        const QStringList earlierOutputs = outputTexts();
        const QString earlierVerdict = verdict();
        showTab(0);

        // The request's texts are rewritten for the user's decimal separator, the same one the
        // window is being tested with.
        const cablesel::InputTexts texts = cablesel::testing::withSeparator(refused.texts, separator);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const std::string cablesel::InputTexts::*text = cablesel::kInputFieldDefinitions[i].text;
            // A field equal to its default is left alone, since the new window already shows that
            // text. A request that differs only in its first field therefore types into Edit1 and
            // nothing else.
            if (texts.*text != defaults.*text)
                typeInto(child<QWidget>(controls[i]), QString::fromStdString(texts.*text));
        }
        MessageBoxAnswerer answerer;
        clickCalculate();

        QVERIFY2(answerer.seen().has_value(), refused.what);
        // The request holds the message as the engine words it; the box may add a full stop, so
        // the expected text goes through the same function.
        QCOMPARE(answerer.seen()->text, cablesel::ui::messageWithFullStop(QString::fromStdString(refused.message)));
        QCOMPARE(currentTab(), QString("TabSheet1"));
        QCOMPARE(outputTexts(), earlierOutputs);
        QCOMPARE(verdict(), earlierVerdict);
    }
}

// Unlike a refused input, a fault part of the way through leaves new values on show: what the
// engine handed over before it failed stays in the boxes.
void MainWindowTest::faultInALaterRowKeepsWhatWasShown() {
    // The weakest block of this zv1.txt passes its values and a verdict; the
    // next row is all zeros and ends the calculation with a fault.
    const QString folder = QStringLiteral(CABLESEL_TEST_DATA_DIR "/later-row-fault");
    // The window calculates in the working directory, while the engine call below is given the
    // folder by name; both must point to the same data.
    QVERIFY(QDir::setCurrent(folder));
    const std::string separator = systemDecimalPoint().toStdString();
    RecordingSink handedOver;
    // The sink keeps what was handed over before the exception, and that is what the window is
    // expected to show.
    QVERIFY_THROWS_EXCEPTION(cablesel::EngineError,
                             cablesel::runCalculation({}, handedOver, {separator, folder.toStdString()}));
    // Makes sure the fault really comes after a verdict was handed over. A fault in the first row
    // would leave nothing to compare.
    QVERIFY(!handedOver.shown.verdict.empty());

    MessageBoxAnswerer answerer;
    clickCalculate();

    QVERIFY(answerer.seen().has_value());
    QCOMPARE(answerer.seen()->text, QString("Invalid floating point operation."));
    // The values have changed, yet the result tab is not brought to the front: that happens only
    // when a calculation runs to its end.
    QCOMPARE(currentTab(), QString("TabSheet1"));
    for (const auto& [field, name] : kOutputBoxes)
        QCOMPARE(edit(name)->text(),
                 QString::fromStdString(cablesel::formatCutValue(handedOver.shown.value(field), separator)));
    QCOMPARE(verdict(), QString::fromStdString(handedOver.shown.verdict));
}

// Output boxes can be typed into. Switching tabs must not refill them, but the next calculation
// replaces the note with the calculated value.
void MainWindowTest::typedOutputStaysUntilTheNextCalculation() {
    clickCalculate();
    const QString calculated = edit("Edit4")->text();
    typeInto(edit("Edit4"), "my note 12");
    // Leaves the result tab and comes back, so a refill on either change of tab would be noticed.
    showTab(2);
    showTab(1);
    QCOMPARE(edit("Edit4")->text(), QString("my note 12"));

    showTab(0);
    clickCalculate();
    QCOMPARE(edit("Edit4")->text(), calculated);
}

// Enter in an input box must not act as a press of the calculate button: the input tab stays in
// front and the outputs stay empty.
void MainWindowTest::enterDoesNotCalculate() {
    for (const char* name : {"Edit1", "ComboBox2", "ComboBox4"}) {
        QWidget* box = child<QWidget>(name);
        // In an editable combo box the inner line edit takes the clicks and keys, so they are sent
        // there.
        if (auto* comboBox = qobject_cast<QComboBox*>(box)) box = comboBox->lineEdit();
        QTest::mouseClick(box, Qt::LeftButton);
        // Key_Return is the main key and Key_Enter the one on the number pad; Qt reports them as
        // different keys.
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Enter);
    }
    QCOMPARE(currentTab(), QString("TabSheet1"));
    for (const QString& text : outputTexts()) QVERIFY(text.isEmpty());
    // Nor did Enter add the typed text to a list.
    QCOMPARE(combo("ComboBox2")->count(), 7);
    QCOMPARE(combo("ComboBox4")->count(), 4);
}

// The prefix rows would expose completion, which could turn "QR-" into "QR-1". The rows with other
// letter case would expose correction to the listed spelling, and "QR-1" is there as text that
// matches an entry exactly.
void MainWindowTest::typedComboTextIsWhatIsCalculatedAndShown_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("focusStays");  // "Рассчитать" pressed while the box still has the focus
    const QString openTerrain = QString::fromUtf8("Открытая местность");
    QTest::newRow("type in lower case") << "ComboBox4"
                                        << "qr-1" << false;
    QTest::newRow("prefix of a type") << "ComboBox4"
                                      << "QR-" << false;
    QTest::newRow("type as listed") << "ComboBox4"
                                    << "QR-1" << false;
    QTest::newRow("terrain with a capital") << "ComboBox1" << openTerrain << false;
    QTest::newRow("prefix of a terrain") << "ComboBox1" << QString::fromUtf8("с препятствиями") << false;
    QTest::newRow("type in lower case, focus kept") << "ComboBox4"
                                                    << "qr-1" << true;
    QTest::newRow("terrain with a capital, focus kept") << "ComboBox1" << openTerrain << true;
}

// The engine compares these texts exactly, letter case included: "qr-1" is
// no known type and "Открытая местность" no known terrain, and each is
// refused. The box must neither complete nor correct what was typed, or it
// would calculate, and show, an input the user did not give.
void MainWindowTest::typedComboTextIsWhatIsCalculatedAndShown() {
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(bool, focusStays);
    cablesel::InputTexts texts;
    // Must equal the fibre count typed into Edit3 below, so that the engine and the window get the
    // same inputs.
    texts.fibreCount = "40";
    (control == "ComboBox4" ? texts.cableType : texts.terrain) = typed.toStdString();
    const std::string separator = systemDecimalPoint().toStdString();
    RecordingSink expected;
    std::optional<QString> refusal;
    // The engine decides what the row expects: either refusal holds the message the box should
    // show, or expected holds the values. The rows therefore need no column saying which texts are
    // accepted.
    try {
        cablesel::runCalculation(texts, expected, {separator, {}});
    } catch (const cablesel::EngineError& error) {
        refusal = cablesel::ui::messageWithFullStop(QString::fromStdString(error.message()));
    }

    // From here the window gets the same two texts. The answerer is in place before either way of
    // pressing the button, since both may open the message box.
    QComboBox* box = combo(qPrintable(control));
    typeInto(edit("Edit3"), "40");
    typeInto(box, typed);
    MessageBoxAnswerer answerer;
    if (focusStays) {
        // As a screen reader's press action does it; the focus leaves later.
        child<QPushButton>("Button1")->click();
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
    } else {
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        // Checked between leaving the box and calculating, so a text changed by the loss of focus
        // is told apart from one changed by the calculation.
        QCOMPARE(box->currentText(), typed);
        clickCalculate();
    }
    // Checked again in both cases; with the focus kept, Tab comes after the calculation, so this
    // is the first look at the text since the box was left.
    QCOMPARE(box->currentText(), typed);
    if (refusal) {
        // Refused as typed: the message quotes the very text in the box.
        QVERIFY(answerer.seen().has_value());
        QCOMPARE(answerer.seen()->text, *refusal);
        QVERIFY(answerer.seen()->text.contains(QString::fromUtf8("«") + typed + QString::fromUtf8("»")));
        QCOMPARE(currentTab(), QString("TabSheet1"));
        return;
    }
    QVERIFY(!answerer.seen().has_value());
    QCOMPARE(currentTab(), QString("TabSheet2"));
    for (const auto& [field, name] : kOutputBoxes)
        QCOMPARE(edit(name)->text(),
                 QString::fromStdString(cablesel::formatCutValue(expected.shown.value(field), separator)));
    QCOMPARE(verdict(), QString::fromStdString(expected.shown.verdict));
}

void MainWindowTest::pastedTextWithANulByteIsQuotedWhole() {
    // Put together from three pieces because a string literal would end at the NUL. The result is
    // three characters long: 5, NUL, 0.
    const QString span = QString("5") + QChar(0) + QString("0");
    QApplication::clipboard()->setText(span);
    QLineEdit* box = edit("Edit1");
    // Clears the default 50 first, so the pasted text is all the box holds.
    typeInto(box, "");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), span);

    MessageBoxAnswerer answerer;
    clickCalculate();
    QVERIFY(answerer.seen().has_value());
    // Both digits have to appear in the message. If the text were cut at the NUL on the way, "5"
    // would be left, a perfectly good number, and this message would not come.
    QCOMPARE(answerer.seen()->text, "'" + span + "' is not a valid floating point value.");
}

void MainWindowTest::tabWalksTheInputsInLayoutOrder() {
    QTest::mouseClick(edit("Edit1"), Qt::LeftButton);
    QCOMPARE(focusedControl(), QString("Edit1"));
    QStringList walked;
    // Nine steps from Edit1 visit the other nine controls in the order. Each key goes to whichever
    // widget has the focus at that moment, as a key press from a keyboard would.
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << focusedControl();
    }
    QCOMPARE(walked, (QStringList{"Edit2", "ComboBox2", "ComboBox4", "Edit3", "Button1", "Button2", "ComboBox1",
                                  "Edit18", "ComboBox3"}));

    showTab(1);
    QTest::mouseClick(edit("Edit4"), Qt::LeftButton);
    walked.clear();
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << focusedControl();
    }
    // The order belongs to the layout and does not follow the numbers alone: Edit15 comes before
    // Edit16, but both come after Edit6.
    QCOMPARE(walked, (QStringList{"Edit6", "Edit15", "Edit16", "Edit17"}));
}

void MainWindowTest::firstTypeInTheListIsZv2() {
    QComboBox* types = combo("ComboBox4");
    QStringList items;
    for (int i = 0; i < types->count(); ++i) items << types->itemText(i);
    QCOMPARE(items, (QStringList{"ZV-2", "ZV-1", "QR-1", "QR-2"}));

    types->showPopup();
    QAbstractItemView* list = types->view();
    // The list opens in a window of its own, so that window has to be waited for before it can be
    // clicked.
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    // visualRect gives positions within the viewport, so the click goes to the viewport and not to
    // the list around it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    QCOMPARE(types->currentText(), QString("ZV-2"));
}

void MainWindowTest::exitClosesTheWindow() {
    QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
    // Closing only hides the window; form_ still owns it, and cleanup() destroys it.
    QVERIFY(!form_->isVisible());
}

void MainWindowTest::aboutMenuShowsTheAboutBoxModally() {
    // A local object, so it is destroyed when this function returns, before cleanup() destroys the
    // window. The menu item must not be chosen after that.
    TAboutBox aboutBox(form_.get());
    form_->setAboutBox(&aboutBox);
    // Runs twice to show that a box closed once can be opened again from the menu.
    for (int showing = 0; showing < 2; ++showing) {
        QWidget* modal = nullptr;
        QTimer closer;
        // Choosing the menu item does not return while the modal box is open, so the box has to be
        // closed from inside its own event loop. The timer looks every 10 ms until a modal widget
        // exists, notes which one it is, stops and closes the box.
        connect(&closer, &QTimer::timeout, [&] {
            if ((modal = QApplication::activeModalWidget()) != nullptr) {
                closer.stop();
                aboutBox.reject();  // its result is ignored either way
            }
        });
        closer.start(10);

        cablesel::testing::chooseMenuItem(form_->menuBar(), QString::fromUtf8("Помощь"),
                                          QString::fromUtf8("О программе"));

        // If no modal widget ever appeared, modal is still null and the comparison fails.
        QCOMPARE(modal, &aboutBox);
        QVERIFY(!aboutBox.isVisible());
        QVERIFY(form_->isVisible());
    }
}

// The rows give the rule by the code of the last character: a full stop is added only if that code
// is above that of "." (46). "!" (33) and "-" (45) lie below it and stay as they are, "/" (47),
// digits and letters lie above it and get one. "." itself and an empty message are left unchanged.
void MainWindowTest::fullStopRule_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "'abc' is not a valid integer value"
                            << "'abc' is not a valid integer value.";
    QTest::newRow("Cyrillic letter") << QString::fromUtf8("больше 144 м") << QString::fromUtf8("больше 144 м.");
    QTest::newRow("digit") << "I/O error 5"
                           << "I/O error 5.";
    QTest::newRow("full stop itself") << "Done."
                                      << "Done.";
    QTest::newRow("below the full stop") << "Измените условия!"
                                         << "Измените условия!";
    QTest::newRow("hyphen, code below") << "x -"
                                        << "x -";
    QTest::newRow("slash, code above") << "a/"
                                       << "a/.";
    QTest::newRow("empty") << ""
                           << "";
}

void MainWindowTest::fullStopRule() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(cablesel::ui::messageWithFullStop(message), shown);
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
