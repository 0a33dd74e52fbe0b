// The analysis windows as the program gets them: the built plugin, loaded
// when the menu "Анализ" is first used, and what the user sees when it is
// missing or broken.
#include <memory>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "CableselVersion.h"
#include "tests/ui/AnalysisWindowsSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/AnalysisMenu.h"
#include "ui/AnalysisPluginLoader.h"
#include "ui/DesignDocument.h"
#include "ui/ErrorReporter.h"
#include "ui/Unit1.h"

using cablesel::testing::kRatingsItem;
using cablesel::testing::kStringingItem;
using cablesel::testing::ModalAnswerer;
using cablesel::ui::AnalysisPluginLoader;

// Each test gets a fresh main window and chooses where its plugin comes from: the build folder, a
// temporary folder, or the program's default places when none is set. The outcome is then seen
// from the user's side, as an opened window or a message box.
class AnalysisPluginTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void builtPluginOpensItsWindows();
    void missingOrBrokenPluginIsReportedAndChangesNothing_data();
    void missingOrBrokenPluginIsReportedAndChangesNothing();
    void pluginIsLookedForBesideTheProgramOnly();

private:
    void usePluginFrom(const QString& folder) {
        loader_ = std::make_unique<AnalysisPluginLoader>(QStringList{folder});
        // The lambda looks up loader_ when the menu asks for the plugin, so loading, and any
        // failure, happens at that moment and not here. Call this before the first use of the
        // menu.
        form_->findChild<cablesel::ui::AnalysisMenu*>()->setPluginSource(
            [this]() -> cablesel::ui::AnalysisWindowsPlugin& { return loader_->plugin(); });
    }
    QStringList mainWindowState() const {
        // The current page's name followed by the text of each input field. Two lists are equal as
        // long as neither the page nor a field has changed, which makes it a simple
        // before-and-after check.
        QStringList state = {form_->findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName()};
        for (const QLineEdit* edit : form_->findChildren<QLineEdit*>()) state << edit->text();
        return state;
    }

    QString startFolder_;
    cablesel::ui::MessageBoxErrorReporter reporter_;
    // Declared before form_, so the loader outlives the form and the plugin windows in it.
    // cleanup() also drops the form first; the loader stays until the next test replaces it.
    std::unique_ptr<AnalysisPluginLoader> loader_;
    std::unique_ptr<TForm1> form_;
};

void AnalysisPluginTest::init() {
    startFolder_ = QDir::currentPath();
    // The catalogue files are used straight from the shipped data folder, which has to be the
    // working directory before the form is built.
    QVERIFY(QDir::setCurrent(CABLESEL_SHIPPED_DATA_DIR));
    form_ = std::make_unique<TForm1>(reporter_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void AnalysisPluginTest::cleanup() {
    form_.reset();
    QDir::setCurrent(startFolder_);
}

void AnalysisPluginTest::builtPluginOpensItsWindows() {
    usePluginFrom(CABLESEL_PLUGIN_BUILD_DIR);
    // Given no answers, it serves to record message boxes; the check below expects none.
    ModalAnswerer quiet({});
    cablesel::testing::chooseMenuItem(form_->menuBar(), cablesel::testing::kAnalysisMenu, kRatingsItem);
    QVERIFY(quiet.seen().isEmpty());
    auto* window = form_->findChild<QWidget*>("RatingsWindow");
    QVERIFY(window != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The window group of ZV-1 has ten ratings.
    QCOMPARE(window->findChild<QTableView*>()->model()->rowCount(), 10);
    QVERIFY(window->findChild<QLabel*>("Summary")->text().contains(QString::fromUtf8("Необходимо выбрать кабель")));

    // The design's analysis options go into the plugin's windows, and what
    // is typed there comes back.
    cablesel::AnalysisOptions options;
    // Four differs from the window's default of 3, so finding it in the field proves that the
    // option crossed into the plugin.
    options.stringing.returns = 4;
    // Set before the stringing window is first opened, so the window must take its starting values
    // from the design.
    form_->designDocument().setAnalysisOptions(options);
    cablesel::testing::chooseMenuItem(form_->menuBar(), cablesel::testing::kAnalysisMenu, kStringingItem);
    auto* returns = form_->findChild<QLineEdit*>("Returns");
    QVERIFY(returns != nullptr);
    QCOMPARE(returns->text(), "4");
    cablesel::testing::typeInto(returns, "6");
    // The way back: typing in the plugin's window changes the options held by the main program's
    // document.
    QCOMPARE(form_->designDocument().analysisOptions().stringing.returns, 6);
}

void AnalysisPluginTest::missingOrBrokenPluginIsReportedAndChangesNothing_data() {
    QTest::addColumn<QByteArray>("content");  // of the plugin's file; none when empty
    QTest::addColumn<QString>("message");     // how it starts: <folder>, <file> and <name> stand for the plugin's
    // An empty content means that no file is written, so the search itself must fail.
    QTest::newRow("no plugin") << QByteArray()
                               << QString::fromUtf8(
                                      "Модуль окон анализа не найден: нет файла <name> в папках <folder>.");
    // The file is found by its name but is no library, so the failure comes from loading and the
    // message differs.
    QTest::newRow("a text file with the plugin's name")
        << QByteArray("not a library\n") << QString::fromUtf8("Модуль окон анализа не загружается: <file> (");
}

void AnalysisPluginTest::missingOrBrokenPluginIsReportedAndChangesNothing() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString file = folder.filePath(CABLESEL_ANALYSIS_PLUGIN_FILE);
    // The file object closes at the end of this block, so its bytes are written out before the
    // loader opens the file.
    if (!content.isEmpty()) {
        QFile fake(file);
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write(content);
    }
    usePluginFrom(folder.path());
    const QStringList before = mainWindowState();
    // Fills in the paths, which are known only at run time because the folder is temporary.
    const QString expected = QString(message)
                                 .replace("<folder>", folder.path())
                                 .replace("<file>", file)
                                 .replace("<name>", CABLESEL_ANALYSIS_PLUGIN_FILE);
    // Every try says so again; the main window stays as it was.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A new answerer for each attempt, so the count of one box applies to that attempt alone.
        // The second attempt shows that a failure is reported again and not silently remembered.
        ModalAnswerer answerer({ModalAnswerer::pressOkOrYes});
        cablesel::testing::chooseMenuItem(form_->menuBar(), cablesel::testing::kAnalysisMenu, kRatingsItem);
        QCOMPARE(answerer.seen().size(), 1);
        // Just the start is compared, because the text in the parentheses after the file name is
        // the reason for the failed loading.
        QVERIFY2(answerer.seen().front().text.startsWith(expected), qPrintable(answerer.seen().front().text));
        QCOMPARE(answerer.seen().front().caption, QCoreApplication::applicationName());
        QCOMPARE(answerer.seen().front().icon, QMessageBox::Critical);
    }
    QCOMPARE(mainWindowState(), before);
    QVERIFY(form_->findChild<QWidget*>("RatingsWindow") == nullptr);
}

void AnalysisPluginTest::pluginIsLookedForBesideTheProgramOnly() {
    // The path is a plain example: the result is the program's own folder, then the plugin folder
    // relative to it with the ".." parts resolved.
    QCOMPARE(cablesel::ui::analysisPluginFolders("/opt/cablesel/bin"),
             (QStringList{"/opt/cablesel/bin", QDir::cleanPath("/opt/cablesel/bin/" CABLESEL_PLUGINS_FROM_BINDIR)}));

    // The test program's own folders hold no plugin; the working directory
    // that holds one is not looked into.
    QVERIFY(QDir::setCurrent(CABLESEL_PLUGIN_BUILD_DIR));
    // Makes sure that the plugin could be opened by its bare name from here, so the error below
    // shows that the working directory was not searched.
    QVERIFY(QFile::exists(CABLESEL_ANALYSIS_PLUGIN_FILE));
    ModalAnswerer answerer({ModalAnswerer::pressOkOrYes});
    // usePluginFrom() was not called in this test, so the main window's own default source does
    // the looking.
    cablesel::testing::chooseMenuItem(form_->menuBar(), cablesel::testing::kAnalysisMenu, kRatingsItem);
    QCOMPARE(answerer.seen().size(), 1);
    QVERIFY2(answerer.seen().front().text.startsWith(QString::fromUtf8("Модуль окон анализа не найден: нет файла ")),
             qPrintable(answerer.seen().front().text));
    // The message lists the folders searched, and the program's own must be among them.
    QVERIFY(answerer.seen().front().text.contains(QCoreApplication::applicationDirPath()));
}

QTEST_MAIN(AnalysisPluginTest)
#include "AnalysisPluginTest.moc"
