// The menu "Расчёт" driven as a user drives it: the method chosen with the
// mouse, the inputs of the code's method typed into their dialog, and the
// window's title and outputs following the method in force.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "engine/CableType.h"
#include "engine/Calculation.h"
#include "engine/NumberText.h"
#include "tests/support/RecordingSink.h"
#include "tests/ui/ControlOf.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/Appearance.h"
#include "ui/ErrorReporter.h"
#include "ui/Unit1.h"

using cablesel::CalculationMethod;
using cablesel::ResultField;
using cablesel::testing::ModalAnswerer;
using cablesel::testing::RecordingSink;

namespace {

// The tests run a real TForm1 in a temporary folder filled with the shipped catalogues, and a new
// form is built for each test. outputTexts() reads what the window shows, and shownValues() runs
// the engine directly on a given set of inputs; comparing the two lists tells which method the
// window really calculated by. The title and the menu's check marks are compared along with them.
// The working directory has to be the temporary folder before the form is built, and goes back
// once the form is destroyed.
const QString kCaption = QString::fromUtf8("Выбор оптического кабеля ООО \"Ревон\"");
const QString kMethodMenu = QString::fromUtf8("Расчёт");

// The output boxes in ResultField order.
const char* const kOutputBoxes[] = {"Edit4", "Edit6",  "Edit16", "Edit15", "Edit17", "Edit5", "Edit8",
                                    "Edit9", "Edit10", "Edit11", "Edit12", "Edit13", "Edit14"};

// The engine and the typed texts take the same separator as the system locale, so the tests hold
// with a comma as well as with a point.
QString separator() { return QLocale::system().decimalPoint(); }

}  // namespace

class MethodMenuTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theCatalogueMethodIsInForceAtStart();
    void choosingTheCodeMethodCalculatesByIt();
    void theDialogRefusesAValueOutOfRangeAndKeepsItsInputs();
    void openedInputsSetTheMethod();

private:
    template <typename Widget>
    Widget* child(const char* name) const {
        return cablesel::testing::controlOf<Widget>(*form_, name);
    }
    void chooseMethodItem(const char* text) {
        cablesel::testing::chooseMenuItem(form_->menuBar(), kMethodMenu, QString::fromUtf8(text));
    }
    // Compared with shownValues() position by position, so the box names and kResultFields have to
    // stay in the same order; a value in the wrong box fails the test even if the value is right.
    QStringList outputTexts() const {
        QStringList texts;
        for (const char* name : kOutputBoxes) texts << child<QLineEdit>(name)->text();
        return texts;
    }
    // What the engine shows for these inputs, as the window cuts it.
    static QStringList shownValues(const cablesel::InputTexts& texts) {
        RecordingSink expected;
        // The results go to a recording sink instead of a window, which keeps the expected values
        // independent of the form under test.
        cablesel::runCalculation(texts, expected, {separator().toStdString(), {}});
        QStringList shown;
        for (ResultField field : cablesel::kResultFields)
            shown << QString::fromStdString(
                cablesel::formatCutValue(expected.shown.value(field), separator().toStdString()));
        return shown;
    }

    // Outlives the separate tests, so the catalogues are copied once; the folder is deleted
    // together with the test object.
    QTemporaryDir folder_;
    QString startFolder_;
    cablesel::ui::MessageBoxErrorReporter reporter_;
    // Declared after the reporter it is given, so if it is still alive at the end it is destroyed
    // before the reporter.
    std::unique_ptr<TForm1> form_;
};

void MethodMenuTest::initTestCase() {
    cablesel::ui::setUpAppearance();
    // Remembered before init() first changes the working directory; cleanup() needs it to go back.
    startFolder_ = QDir::currentPath();
    QVERIFY(folder_.isValid());
    for (const cablesel::CableTypeDefinition& type : cablesel::kCableTypes) {
        const QString file = type.catalogue.fileName;
        QVERIFY(QFile::copy(QStringLiteral(CABLESEL_SHIPPED_DATA_DIR "/") + file, folder_.filePath(file)));
    }
}

void MethodMenuTest::init() {
    QVERIFY(QDir::setCurrent(folder_.path()));
    form_ = std::make_unique<TForm1>(reporter_);
    form_->show();
    // Mouse clicks and key presses need an active window, so no test starts before the form is
    // one.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void MethodMenuTest::cleanup() {
    form_.reset();
    QDir::setCurrent(startFolder_);
}

void MethodMenuTest::theCatalogueMethodIsInForceAtStart() {
    QStringList menus;
    for (const QAction* menu : form_->menuBar()->actions()) menus << menu->text();
    QCOMPARE(menus, (QStringList{QString::fromUtf8("Файл"), kMethodMenu, QString::fromUtf8("Анализ"),
                                 QString::fromUtf8("Помощь")}));
    QStringList items;
    // Index 1 is the method menu. The comparison of the titles above returns from the test when it
    // fails, so this index is not reached with a shorter menu bar.
    for (QAction* item : form_->menuBar()->actions()[1]->menu()->actions())
        items << (item->isSeparator() ? QString::fromUtf8("—") : item->text());
    QCOMPARE(items, (QStringList{QString::fromUtf8("По методике каталога"), QString::fromUtf8("По ПУЭ-7"),
                                 QString::fromUtf8("—"), QString::fromUtf8("Коэффициенты ПУЭ-7…")}));
    QVERIFY(child<QAction>("CatalogueMethod")->isChecked());
    QVERIFY(!child<QAction>("CodeMethod")->isChecked());
    // The code's inputs can be opened just while the code's method is in force, so a test that
    // needs their dialog has to choose that method first.
    QVERIFY(!child<QAction>("CodeMethodInputs")->isEnabled());
    QCOMPARE(form_->windowTitle(), kCaption);
    QCOMPARE(form_->inputTexts().method.method, CalculationMethod::catalogue);
}

void MethodMenuTest::choosingTheCodeMethodCalculatesByIt() {
    QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
    const cablesel::InputTexts catalogue = form_->inputTexts();
    QCOMPARE(outputTexts(), shownValues(catalogue));

    // Once calculated, the window shows the method chosen at once.
    chooseMethodItem("По ПУЭ-7");
    QVERIFY(child<QAction>("CodeMethod")->isChecked());
    QVERIFY(child<QAction>("CodeMethodInputs")->isEnabled());
    QCOMPARE(form_->windowTitle(), kCaption + QString::fromUtf8(" — по ПУЭ-7"));
    // A copy of the earlier inputs with the method alone changed: the switch must leave the rest
    // of the inputs as they were.
    cablesel::InputTexts code = catalogue;
    code.method.method = CalculationMethod::pue7;
    QCOMPARE(form_->inputTexts().method, code.method);
    QCOMPARE(outputTexts(), shownValues(code));
    // Guards the comparison above: if both methods gave the same figures, it would pass even
    // without a recalculation.
    QVERIFY(outputTexts() != shownValues(catalogue));

    chooseMethodItem("По методике каталога");
    QCOMPARE(form_->windowTitle(), kCaption);
    QCOMPARE(outputTexts(), shownValues(catalogue));
}

void MethodMenuTest::theDialogRefusesAValueOutOfRangeAndKeepsItsInputs() {
    // The method comes first because the dialog's menu item is disabled without it, and the
    // calculation next, so that the accepted inputs have outputs to update.
    chooseMethodItem("По ПУЭ-7");
    QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
    const auto pressOk = [](QWidget& dialog) {
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>("Buttons")->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    QString typedAfterRefusal;
    // The steps answer the modal windows in the order they come up: the dialog, the box that
    // refuses 1.4 because the limit is 1.3, then the same dialog again. The lambdas write to
    // locals by reference, which therefore have to live as long as the answerer.
    ModalAnswerer answerer({
        [&](QWidget& dialog) {
            QCOMPARE(dialog.windowTitle(), QString::fromUtf8("Коэффициенты ПУЭ-7"));
            cablesel::testing::typeInto(dialog.findChild<QLineEdit*>("WindRegionalFactor"), "1" + separator() + "4");
            pressOk(dialog);
        },
        ModalAnswerer::pressOkOrYes,
        [&](QWidget& dialog) {
            // Still open, with what was typed.
            auto* wind = dialog.findChild<QLineEdit*>("WindRegionalFactor");
            typedAfterRefusal = wind->text();
            cablesel::testing::typeInto(wind, "1" + separator() + "2");
            auto* voltage = dialog.findChild<QComboBox*>("VoltageClass");
            // The click opens the list, and the list then has the focus. The keys go to whatever
            // widget holds it: Down moves one entry on and Return takes that entry.
            QTest::mouseClick(voltage, Qt::LeftButton);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::mouseClick(dialog.findChild<QCheckBox*>("MultiCircuit"), Qt::LeftButton);
            auto* iceWind = dialog.findChild<QComboBox*>("IceWindTemperature");
            // This box is changed without opening its list: with the focus on it, Down moves
            // straight to the next entry.
            iceWind->setFocus();
            QTest::keyClick(iceWind, Qt::Key_Down);
            cablesel::testing::typeInto(dialog.findChild<QLineEdit*>("HighestTemperature"), "40");
            pressOk(dialog);
        },
    });
    chooseMethodItem("Коэффициенты ПУЭ-7…");
    // Retried for a while, since the last answer may be finished after the menu call has returned.
    QTRY_VERIFY(answerer.answeredAll());
    // The dialog itself is not counted as a message box, so the one entry is the refusal, and the
    // second OK was accepted without another.
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().front().text,
             QString::fromUtf8("γp по ветру должен быть от 1 до 1") + separator() + QString::fromUtf8("3."));
    QCOMPARE(typedAfterRefusal, "1" + separator() + "4");

    cablesel::InputTexts expected;
    // The whole set is compared, so it covers the typed 1.2 and 40, the clicked check box and the
    // entries picked by key, and also the inputs the dialog was not asked to change.
    expected.method = {CalculationMethod::pue7, cablesel::VoltageClass::from330To750kV, true, 1.2, 1, -10, 40, -50};
    QCOMPARE(form_->inputTexts().method, expected.method);
    QCOMPARE(outputTexts(), shownValues(expected));
}

void MethodMenuTest::openedInputsSetTheMethod() {
    cablesel::InputTexts texts;
    texts.method.method = CalculationMethod::pue7;
    texts.method.highestTemperature = 45;
    // No menu item is clicked here: setting the inputs from code has to move the check mark and
    // the title as a user's choice does.
    form_->setInputTexts(texts);
    QVERIFY(child<QAction>("CodeMethod")->isChecked());
    QCOMPARE(form_->windowTitle(), kCaption + QString::fromUtf8(" — по ПУЭ-7"));
    QCOMPARE(form_->inputTexts().method, texts.method);
    // Default inputs carry the catalogue's method, so they have to undo the code's method as well.
    form_->setInputTexts(cablesel::InputTexts{});
    QVERIFY(child<QAction>("CatalogueMethod")->isChecked());
    QCOMPARE(form_->windowTitle(), kCaption);
}

// Runs the private slots as tests in the order they are declared, with initTestCase() once at the
// start and init() and cleanup() around each.
QTEST_MAIN(MethodMenuTest)
#include "MethodMenuTest.moc"
