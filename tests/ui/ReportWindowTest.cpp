// "Файл" → "Отчёт…" driven as a user drives it, on the offscreen platform,
// with a copy of the shipped catalogues in the working directory and the
// report module of the build tree, loaded as the program loads it: the
// parts dialog answered with clicks, the preview's buttons clicked on its
// tool bar, the file dialog typed into, the saved PDF read back with
// pdftotext.
#include <sys/stat.h>

#include <memory>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "analysis/Route.h"
#include "engine/CableType.h"
#include "engine/NumberText.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/ui/AnalysisWindowsSupport.h"
#include "tests/ui/ControlOf.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/AnalysisMenu.h"
#include "ui/Appearance.h"
#include "ui/DesignDocument.h"
#include "ui/ErrorReporter.h"
#include "ui/RegionalSettings.h"
#include "ui/Unit1.h"

using cablesel::testing::controlOf;
using cablesel::testing::ModalAnswerer;

namespace {

const QString kFile = QString::fromUtf8("Файл");
const QString kReportItem = QString::fromUtf8("Отчёт…");

QString pdfText(const QString& file) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// Clicks the check box on its box, at its left: it is as wide as its dialog.
void clickCheckBox(QWidget& dialog, const char* name) {
    auto* box = controlOf<QCheckBox>(dialog, name);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

void pressShowReport(QWidget& dialog) {
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// Clicks a button of the preview's tool bar.
void clickToolButton(QWidget& preview, const char* action) {
    auto* item = controlOf<QAction>(preview, action);
    QWidget* button = preview.findChild<QToolBar*>()->widgetForAction(item);
    if (button == nullptr || !button->isVisible()) qFatal("no button for %s", action);
    QTest::mouseClick(button, Qt::LeftButton);
}

void closeDialog(QWidget& dialog) { qobject_cast<QDialog*>(&dialog)->reject(); }

const QString kTitleBlockItem = QString::fromUtf8("Основная надпись…");

// Saves to and opens the file set beforehand, as a user picking it would.
class FixedChooser : public cablesel::ui::DesignFileChooser {
public:
    explicit FixedChooser(QString file) : file_(std::move(file)) {}
    QString fileToOpen(QWidget*, const QString&) override { return file_; }
    QString fileToSave(QWidget*, const QString&) override { return file_; }

private:
    QString file_;
};

// "Отчёт…" of the window's menu, and its PDF saved from the preview, as a
// user saves it.
void saveReportFromPreview(QMenuBar* menu, const QString& pdf) {
    ModalAnswerer answerer({
        pressShowReport,
        [](QWidget& preview) { clickToolButton(preview, "SaveReportPdf"); },
        [&](QWidget& files) { cablesel::testing::chooseFileInDialog(files, pdf); },
        closeDialog,
    });
    cablesel::testing::chooseMenuItem(menu, kFile, kReportItem);
    QVERIFY(answerer.answeredAll());
    QVERIFY(answerer.seen().isEmpty());
}

}  // namespace

class ReportWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aFailingCalculationShowsTheWindowsErrorAndMakesNoReport();
    void theChosenPartsGoIntoThePdfSavedFromThePreview();
    void aFullDiskIsShownInTheErrorBox();
    void aPipeIsRefusedWithoutWaitingForAReader();
    void theSagWindowWaitsForAClearanceAndPrintingAsksFirst();
    void theRouteGoesInOnceThePoleListIsOpen();
    void theTitleBlockIsTypedPrintedSavedAndOfferedAgain();

private:
    QTemporaryDir folder_;
    QString startFolder_;
    cablesel::ui::MessageBoxErrorReporter reporter_;
    std::unique_ptr<TForm1> form_;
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
    QDir::setCurrent(startFolder_);
}

// The same box as "Рассчитать" shows, and nothing else comes up.
void ReportWindowTest::aFailingCalculationShowsTheWindowsErrorAndMakesNoReport() {
    cablesel::testing::typeInto(controlOf<QWidget>(*form_, "ComboBox2"), "abc");
    ModalAnswerer answerer({ModalAnswerer::pressOkOrYes, ModalAnswerer::pressOkOrYes});
    cablesel::testing::chooseMenuItem(form_->menuBar(), kFile, kReportItem);
    QTest::mouseClick(controlOf<QPushButton>(*form_, "Button1"), Qt::LeftButton);

    QVERIFY(answerer.answeredAll());
    QCOMPARE(answerer.seen().size(), 2);
    const cablesel::testing::SeenMessageBox& fromReport = answerer.seen()[0];
    const cablesel::testing::SeenMessageBox& fromCalculate = answerer.seen()[1];
    QCOMPARE(fromReport.text, QString("'abc' is not a valid integer value."));
    QCOMPARE(fromReport.text, fromCalculate.text);
    QCOMPARE(fromReport.caption, fromCalculate.caption);
    QCOMPARE(fromReport.icon, QMessageBox::Critical);
}

void ReportWindowTest::theChosenPartsGoIntoThePdfSavedFromThePreview() {
    cablesel::testing::typeInto(controlOf<QWidget>(*form_, "Edit1"), "60");
    // Typed without its extension: the file dialog adds it.
    const QString pdf = folder_.filePath(QString::fromUtf8("отчёт-60"));
    {
        ModalAnswerer answerer({
            [](QWidget& parts) {
                clickCheckBox(parts, "ReportStringing");
                clickCheckBox(parts, "ReportSpanProfile");
                pressShowReport(parts);
            },
            [](QWidget& preview) { clickToolButton(preview, "SaveReportPdf"); },
            [&](QWidget& files) { cablesel::testing::chooseFileInDialog(files, pdf); },
            closeDialog,  // the preview, once the PDF is saved
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY(answerer.answeredAll());
        QVERIFY(answerer.seen().isEmpty());
    }
    const QString text = pdfText(pdf + ".pdf");
    QVERIFY2(text.contains(QString::fromUtf8("Расчёт выбора самонесущего оптического кабеля")), qPrintable(text));
    QVERIFY(text.contains(QString::fromUtf8("«60»")));
    QVERIFY(text.contains(QString::fromUtf8("Монтажная таблица")));
    QVERIFY(text.contains(QString::fromUtf8("Профиль пролёта")));
    QVERIFY(!text.contains(QString::fromUtf8("Подбор стрелы провиса")));
    QVERIFY(text.contains(QString::fromUtf8("Стадия")));

    // The next report offers the parts chosen last.
    bool offeredAgain = false;
    ModalAnswerer again({[&](QWidget& parts) {
        offeredAgain = controlOf<QCheckBox>(parts, "ReportStringing")->isChecked() &&
                       controlOf<QCheckBox>(parts, "ReportSpanProfile")->isChecked();
        closeDialog(parts);
    }});
    cablesel::testing::chooseMenuItem(form_->menuBar(), kFile, kReportItem);
    QVERIFY(again.answeredAll());
    QVERIFY(offeredAgain);
}

// A disk that fills up while the PDF is written (a file size limit stands in
// for it): the error box, and no file, whole or half.
void ReportWindowTest::aFullDiskIsShownInTheErrorBox() {
    const QString pdf = folder_.filePath(QStringLiteral("full.pdf"));
    std::optional<cablesel::testing::FileSizeLimit> nearlyFull;
    ModalAnswerer answerer({
        pressShowReport,
        [](QWidget& preview) { clickToolButton(preview, "SaveReportPdf"); },
        [&](QWidget& files) {
            // The PDF is written once the dialog has closed.
            nearlyFull.emplace(4096);
            cablesel::testing::chooseFileInDialog(files, pdf);
        },
        [&](QWidget& box) {
            nearlyFull.reset();
            ModalAnswerer::pressOkOrYes(box);
        },
        closeDialog,
    });
    cablesel::testing::chooseMenuItem(form_->menuBar(), kFile, kReportItem);

    QVERIFY(answerer.answeredAll());
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen()[0].text,
             QString::fromUtf8("Не удалось сохранить файл \"full.pdf\": превышен допустимый размер файла."));
    QCOMPARE(answerer.seen()[0].icon, QMessageBox::Critical);
    QCOMPARE(QDir(folder_.path()).entryList({"*full*"}, QDir::Files | QDir::Hidden), QStringList());
}

// Opening a pipe would hold the window until something reads it; it is
// refused as the analysis windows refuse it, and stays a pipe.
void ReportWindowTest::aPipeIsRefusedWithoutWaitingForAReader() {
    const QString pipe = folder_.filePath(QStringLiteral("pipe.pdf"));
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ModalAnswerer answerer({
        pressShowReport,
        [](QWidget& preview) { clickToolButton(preview, "SaveReportPdf"); },
        [&](QWidget& files) { cablesel::testing::chooseFileInDialog(files, pipe); },
        ModalAnswerer::pressOkOrYes,  // replace it
        ModalAnswerer::pressOkOrYes,  // the error
        closeDialog,
    });
    cablesel::testing::chooseMenuItem(form_->menuBar(), kFile, kReportItem);

    QVERIFY(answerer.answeredAll());
    QCOMPARE(answerer.seen().size(), 2);
    QCOMPARE(answerer.seen().back().text,
             QString::fromUtf8("Не удалось сохранить файл \"pipe.pdf\": это не обычный файл."));
    QCOMPARE(answerer.seen().back().icon, QMessageBox::Critical);
    struct stat status {};
    QCOMPARE(stat(QFile::encodeName(pipe).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
    QCOMPARE(QDir(folder_.path()).entryList({"*pipe*"}, QDir::AllEntries | QDir::Hidden | QDir::System),
             QStringList{"pipe.pdf"});
}

// The sag window is offered once a clearance is entered; "Печать" shows the
// print dialog before anything goes to a printer.
void ReportWindowTest::theSagWindowWaitsForAClearanceAndPrintingAsksFirst() {
    bool offeredWithout = true;
    {
        ModalAnswerer without({[&](QWidget& parts) {
            offeredWithout = controlOf<QCheckBox>(parts, "ReportSagWindow")->isEnabled();
            closeDialog(parts);
        }});
        cablesel::testing::chooseMenuItem(form_->menuBar(), kFile, kReportItem);
        QVERIFY(without.answeredAll());
    }
    QVERIFY(!offeredWithout);

    cablesel::AnalysisOptions options = form_->designDocument().analysisOptions();
    options.sagWindow.clearance = 6;
    form_->designDocument().setAnalysisOptions(options);
    bool printDialogShown = false;
    ModalAnswerer with({
        [](QWidget& parts) {
            clickCheckBox(parts, "ReportSagWindow");
            pressShowReport(parts);
        },
        [](QWidget& preview) { clickToolButton(preview, "PrintReport"); },
        [&](QWidget& print) {
            // Qt Print Support is the module's, not the test's.
            printDialogShown = print.inherits("QPrintDialog");
            closeDialog(print);
        },
        closeDialog,
    });
    cablesel::testing::chooseMenuItem(form_->menuBar(), kFile, kReportItem);
    QVERIFY(with.answeredAll());
    QVERIFY(printDialogShown);
    QVERIFY(with.seen().isEmpty());
}

// Offered once "Трасса…" has a pole list, and checked at first; the PDF then
// holds the route the window shows.
void ReportWindowTest::theRouteGoesInOnceThePoleListIsOpen() {
    cablesel::testing::LinkedAnalysisWindows linked;
    form_->findChild<cablesel::ui::AnalysisMenu*>()->setPluginSource(
        [&]() -> cablesel::ui::AnalysisWindowsPlugin& { return linked; });
    bool offeredWithout = true;
    {
        ModalAnswerer without({[&](QWidget& parts) {
            offeredWithout = controlOf<QCheckBox>(parts, "ReportRoute")->isEnabled();
            closeDialog(parts);
        }});
        cablesel::testing::chooseMenuItem(form_->menuBar(), kFile, kReportItem);
        QVERIFY(without.answeredAll());
    }
    QVERIFY(!offeredWithout);

    const QString line = QStringLiteral(CABLESEL_TEST_DATA_DIR "/route/line-english-comma.csv");
    cablesel::testing::chooseMenuItem(form_->menuBar(), QString::fromUtf8("Анализ"), QString::fromUtf8("Трасса…"));
    auto* routeWindow = form_->findChild<QWidget*>("RouteWindow");
    QVERIFY(routeWindow != nullptr && QTest::qWaitForWindowExposed(routeWindow));
    {
        ModalAnswerer open({[&](QWidget& files) { cablesel::testing::chooseFileInDialog(files, line); }});
        QTest::mouseClick(controlOf<QPushButton>(*routeWindow, "OpenPoleList"), Qt::LeftButton);
        QVERIFY(open.answeredAll());
        QVERIFY(open.seen().isEmpty());
    }
    routeWindow->close();

    const QString pdf = folder_.filePath(QStringLiteral("route.pdf"));
    QString offeredAs;
    ModalAnswerer answerer({
        [&](QWidget& parts) {
            auto* route = controlOf<QCheckBox>(parts, "ReportRoute");
            offeredAs = route->isEnabled() && route->isChecked() ? route->text() : QString();
            pressShowReport(parts);
        },
        [](QWidget& preview) { clickToolButton(preview, "SaveReportPdf"); },
        [&](QWidget& files) { cablesel::testing::chooseFileInDialog(files, pdf); },
        closeDialog,
    });
    cablesel::testing::chooseMenuItem(form_->menuBar(), kFile, kReportItem);
    QVERIFY(answerer.answeredAll());
    QVERIFY(answerer.seen().isEmpty());
    QCOMPARE(offeredAs, QString::fromUtf8("&Трасса по списку опор «line-english-comma.csv»"));

    // As the window calculates: the user's separator, the catalogues of the
    // working directory.
    cablesel::CalculationOptions options;
    options.decimalSeparator = cablesel::ui::userDecimalSeparator();
    const cablesel::Route route =
        cablesel::computeRoute(cablesel::readPoleList(line.toStdString()), form_->inputTexts(), options, {});
    QVERIFY(route.governing.has_value());
    const QString text = pdfText(pdf).simplified();
    QVERIFY2(
        text.contains(QString::fromUtf8("Список опор «line-english-comma.csv». Опор %1").arg(route.poles.poles.size())),
        qPrintable(text));
    QVERIFY(text.contains(
        QString::fromUtf8("Определяющий номинал трассы: %1 кН (участок %2).")
            .arg(QString::fromStdString(cablesel::formatGeneral(route.governing->rating, options.decimalSeparator)))
            .arg(route.governing->section + 1)));
    // Only the span whose pole gives a clearance is checked, and it fails.
    QCOMPARE(route.failingSpans.size(), std::size_t{1});
    const std::size_t failing = route.failingSpans.front();
    QVERIFY(text.contains(QString::fromUtf8("Габарит не выдержан в пролётах: %1 — %2.")
                              .arg(QString::fromStdString(route.poles.poles[failing].name),
                                   QString::fromStdString(route.poles.poles[failing + 1].name))));
    // The note is the route's: each section worked through, no verdict for
    // the window's own span.
    QVERIFY(!text.contains(QString::fromUtf8("Итог выбора")));
    for (std::size_t k = 0; k < route.sections.size(); ++k)
        QVERIFY(text.contains(QString::fromUtf8("Итог участка %1: %2")
                                  .arg(k + 1)
                                  .arg(QString::fromStdString(route.sections[k].choice.result->verdict))));
}

// "Файл" → "Основная надпись…": typed names go onto the report's first
// sheet, into the design file, and back into the dialog once the file is
// opened in a new window; "Отмена" changes nothing.
void ReportWindowTest::theTitleBlockIsTypedPrintedSavedAndOfferedAgain() {
    const QString design = folder_.filePath(QString::fromUtf8("надпись.cablesel"));
    form_->designDocument().setFileChooser(std::make_unique<FixedChooser>(design));
    const QList<std::pair<const char*, QString>> typed = {
        {"TitleBlock_organisation", QString::fromUtf8("ООО Связьпроект")},
        {"TitleBlock_designation", QString::fromUtf8("12-34-ВОЛС.ПЗ")},
        {"TitleBlock_developer", QString::fromUtf8("Иванов")},
        {"TitleBlock_approver", QString::fromUtf8("Кузнецов")},
        {"TitleBlock_date", QString::fromUtf8("18.12.2026")},
    };
    {
        ModalAnswerer answerer({[&](QWidget& dialog) {
            for (const auto& [name, text] : typed) cablesel::testing::typeInto(controlOf<QWidget>(dialog, name), text);
            QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        }});
        cablesel::testing::chooseMenuItem(form_->menuBar(), kFile, kTitleBlockItem);
        QVERIFY(answerer.answeredAll());
    }
    {
        ModalAnswerer cancelled({[](QWidget& dialog) {
            cablesel::testing::typeInto(controlOf<QWidget>(dialog, "TitleBlock_developer"), QStringLiteral("X"));
            closeDialog(dialog);
        }});
        cablesel::testing::chooseMenuItem(form_->menuBar(), kFile, kTitleBlockItem);
        QVERIFY(cancelled.answeredAll());
    }

    const QString pdf = folder_.filePath(QString::fromUtf8("надпись.pdf"));
    saveReportFromPreview(form_->menuBar(), pdf);
    const QString text = pdfText(pdf).simplified();
    for (const char* expected : {"ООО Связьпроект", "12-34-ВОЛС.ПЗ", "Разраб. Иванов", "Утв. Кузнецов", "18.12.2026"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    QVERIFY(!text.contains(QStringLiteral("Разраб. X")));

    cablesel::testing::chooseMenuItem(form_->menuBar(), kFile, QString::fromUtf8("Сохранить расчёт…"));
    QVERIFY(QFile::exists(design));
    form_ = std::make_unique<TForm1>(reporter_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    form_->designDocument().openFile(design);
    QMap<QString, QString> offered;
    ModalAnswerer again({[&](QWidget& dialog) {
        for (auto* line : dialog.findChildren<QLineEdit*>()) offered[line->objectName()] = line->text();
        closeDialog(dialog);
    }});
    cablesel::testing::chooseMenuItem(form_->menuBar(), kFile, kTitleBlockItem);
    QVERIFY(again.answeredAll());
    for (const auto& [name, text] : typed) QCOMPARE(offered.value(QString::fromLatin1(name)), text);
    QCOMPARE(offered.value(QStringLiteral("TitleBlock_checker")), QString());
}

QTEST_MAIN(ReportWindowTest)
#include "ReportWindowTest.moc"
