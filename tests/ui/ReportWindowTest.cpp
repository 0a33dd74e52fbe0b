// "Файл" → "Отчёт…" driven as a user drives it, on the offscreen platform,
// with a copy of the shipped catalogues in the working directory: the parts
// dialog answered with clicks, the preview's "Сохранить PDF…" clicked on its
// tool bar, the saved PDF read back with pdftotext.
#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "engine/CableType.h"
#include "report/loader/ReportModuleLoader.h"
#include "tests/ui/ControlOf.h"
#include "tests/ui/MessageBoxAnswerer.h"
#include "ui/Appearance.h"
#include "ui/DesignDocument.h"
#include "ui/ErrorReporter.h"
#include "ui/Unit1.h"
#include "ui/report/ReportPartsDialog.h"
#include "ui/report/ReportWindowModule.h"

using cablesel::testing::MessageBoxAnswerer;

namespace {

// A module that only counts how often it was asked for a report.
class CountingModule : public cablesel::ReportModule {
public:
    cablesel::ReportOutcome writeFiles(const cablesel::ReportJob&, const cablesel::ReportFiles&) override { return {}; }
    void openReport(const cablesel::ReportJob&, const std::string&, QWidget*, cablesel::ui::ErrorReporter&) override {
        ++opened;
    }
    int opened = 0;
};

// Runs the action once the modal dialog of that kind is up.
template <typename Dialog>
void whenShown(std::function<void(Dialog&)> action) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        timer->stop();
        timer->deleteLater();
        action(*dialog);
    });
    timer->start(10);
}

QString pdfText(const QString& file) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

}  // namespace

class ReportWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aFailingCalculationShowsTheWindowsErrorAndMakesNoReport();
    void thePartsChosenGoIntoThePdfSavedFromThePreview();
    void aFullDiskIsShownInTheErrorBox();
    void theSagWindowWaitsForAClearance();
    void theModuleBesideTheProgramLoadsAndCancelsQuietly();

private:
    void typeInto(const char* name, const QString& text) {
        QWidget* box = cablesel::testing::controlOf<QWidget>(*form_, name);
        if (auto* combo = qobject_cast<QComboBox*>(box)) box = combo->lineEdit();
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }
    // "Отчёт…" by its shortcut, where the keyboard focus is.
    static void pressReport() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier); }
    // The module linked in, its preview shown and handed to the test.
    void useLinkedModule(std::function<void(cablesel::ui::ReportPreview&)> preview) {
        module_ = std::make_unique<cablesel::ui::ReportWindowModule>();
        module_->setPreviewRunner(std::move(preview));
        form_->designDocument().setReportModuleSource([this]() -> cablesel::ReportModule& { return *module_; });
    }
    // Clicks "Сохранить PDF…" on the preview's tool bar; the file dialog
    // answers with `file`.
    static void clickSavePdf(cablesel::ui::ReportPreview& preview, const QString& file) {
        preview.setPdfFileChooser([file](QWidget*, const QString&) { return file; });
        preview.dialog().show();
        auto* save = preview.dialog().findChild<QAction*>("SaveReportPdf");
        QVERIFY(save != nullptr);
        auto* bar = preview.dialog().findChild<QToolBar*>();
        QWidget* button = bar->widgetForAction(save);
        QVERIFY(button != nullptr && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        preview.dialog().close();
    }

    QTemporaryDir folder_;
    QString startFolder_;
    cablesel::ui::MessageBoxErrorReporter reporter_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<cablesel::ui::ReportWindowModule> module_;
};

void ReportWindowTest::initTestCase() {
    cablesel::ui::setUpAppearance();
    startFolder_ = QDir::currentPath();
    QVERIFY(folder_.isValid());
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext is missing (package poppler-utils, tools/install-deps.sh)");
    for (const cablesel::CableTypeDefinition& type : cablesel::kCableTypes) {
        const QString file = type.catalogue.fileName;
        QVERIFY(QFile::copy(QStringLiteral(CABLESEL_SHIPPED_DATA_DIR "/") + file, folder_.filePath(file)));
    }
}

void ReportWindowTest::init() {
    QVERIFY(QDir::setCurrent(folder_.path()));
    form_ = std::make_unique<TForm1>(reporter_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void ReportWindowTest::cleanup() {
    form_.reset();
    module_.reset();
    QDir::setCurrent(startFolder_);
}

// The same box as "Рассчитать" shows, and the module is not even asked.
void ReportWindowTest::aFailingCalculationShowsTheWindowsErrorAndMakesNoReport() {
    CountingModule counting;
    form_->designDocument().setReportModuleSource([&]() -> cablesel::ReportModule& { return counting; });
    typeInto("ComboBox2", "abc");
    MessageBoxAnswerer answerer;
    pressReport();
    QTest::mouseClick(cablesel::testing::controlOf<QPushButton>(*form_, "Button1"), Qt::LeftButton);

    QCOMPARE(answerer.seenAll().size(), 2);
    const cablesel::testing::SeenMessageBox& fromReport = answerer.seenAll()[0];
    const cablesel::testing::SeenMessageBox& fromCalculate = answerer.seenAll()[1];
    QCOMPARE(fromReport.text, QString("'abc' is not a valid integer value."));
    QCOMPARE(fromReport.text, fromCalculate.text);
    QCOMPARE(fromReport.caption, fromCalculate.caption);
    QCOMPARE(fromReport.icon, QMessageBox::Critical);
    QCOMPARE(counting.opened, 0);
}

void ReportWindowTest::thePartsChosenGoIntoThePdfSavedFromThePreview() {
    const QString pdf = folder_.filePath(QString::fromUtf8("отчёт.pdf"));
    useLinkedModule([&](cablesel::ui::ReportPreview& preview) { clickSavePdf(preview, pdf); });
    typeInto("Edit1", "60");
    whenShown<cablesel::ui::ReportPartsDialog>([](cablesel::ui::ReportPartsDialog& dialog) {
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // On its box, at the left: the check box is as wide as the dialog.
        auto* stringing = cablesel::testing::controlOf<QCheckBox>(dialog, "ReportStringing");
        QTest::mouseClick(stringing, Qt::LeftButton, {}, QPoint(6, stringing->height() / 2));
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    MessageBoxAnswerer answerer;
    pressReport();

    QVERIFY(!answerer.seen().has_value());
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QString::fromUtf8("Расчёт выбора самонесущего оптического кабеля")), qPrintable(text));
    QVERIFY(text.contains(QString::fromUtf8("«60»")));
    QVERIFY(text.contains(QString::fromUtf8("Монтажная таблица")));
    QVERIFY(!text.contains(QString::fromUtf8("Подбор стрелы провиса")));
    QVERIFY(text.contains(QString::fromUtf8("страница 1 из")));
}

void ReportWindowTest::aFullDiskIsShownInTheErrorBox() {
    if (!QFile::exists(QStringLiteral("/dev/full"))) QSKIP("no /dev/full");
    useLinkedModule([](cablesel::ui::ReportPreview& preview) { clickSavePdf(preview, QStringLiteral("/dev/full")); });
    whenShown<cablesel::ui::ReportPartsDialog>([](cablesel::ui::ReportPartsDialog& dialog) { dialog.accept(); });
    MessageBoxAnswerer answerer;
    pressReport();

    QVERIFY(answerer.seen().has_value());
    QCOMPARE(answerer.seen()->text, QString::fromUtf8("Не удалось сохранить файл \"full\": нет места на диске."));
    QCOMPARE(answerer.seen()->icon, QMessageBox::Critical);
}

void ReportWindowTest::theSagWindowWaitsForAClearance() {
    cablesel::AnalysisOptions options;
    const cablesel::ReportParts asked{true, true, false};
    cablesel::ui::ReportPartsDialog without(asked, options, form_.get());
    auto* sagWindow = cablesel::testing::controlOf<QCheckBox>(without, "ReportSagWindow");
    QVERIFY(!sagWindow->isEnabled());
    QVERIFY(!without.parts().sagWindow);
    QVERIFY(without.parts().stringing);

    options.sagWindow.clearance = 6;
    cablesel::ui::ReportPartsDialog with(asked, options, form_.get());
    QVERIFY(cablesel::testing::controlOf<QCheckBox>(with, "ReportSagWindow")->isEnabled());
    QVERIFY(with.parts().sagWindow);
    // The profile does without a clearance.
    QVERIFY(!with.parts().spanProfile);
    cablesel::testing::controlOf<QCheckBox>(without, "ReportSpanProfile")->setChecked(true);
    QVERIFY(without.parts().spanProfile);
}

// The real module, found beside the test's own folder as the program finds
// its own; cancelling its dialog makes nothing and says nothing.
void ReportWindowTest::theModuleBesideTheProgramLoadsAndCancelsQuietly() {
    cablesel::ReportModuleLoader loader;
    cablesel::ReportModule* module = nullptr;
    try {
        module = &loader.module();
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }
    form_->designDocument().setReportModuleSource([&]() -> cablesel::ReportModule& { return *module; });
    bool asked = false;
    whenShown<QDialog>([&](QDialog& dialog) {
        asked = dialog.objectName() == "ReportPartsDialog";
        dialog.reject();
    });
    MessageBoxAnswerer answerer;
    pressReport();
    QVERIFY(asked);
    QVERIFY(!answerer.seen().has_value());
}

QTEST_MAIN(ReportWindowTest)
#include "ReportWindowTest.moc"
