// The program started with a design file on its command line, through the
// real start-up: the file opens once the window shows, and what cannot be
// opened is shown in the error box over it.
#include <memory>
#include <vector>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "design/DesignFile.h"
#include "design/DesignSnapshot.h"
#include "tests/ui/MessageBoxAnswerer.h"
#include "ui/Startup.h"

using cablesel::testing::MessageBoxAnswerer;
using cablesel::testing::SeenMessageBox;

namespace {

// What the window showed once start-up was over, and the boxes answered.
struct StartedWindow {
    int status = -1;
    QString title;
    QString span;
    QString maxSag;
    QList<SeenMessageBox> boxes;
};

// Runs the program with the arguments until the expected boxes were
// answered and, when a design should open, the window title changed (or ten
// seconds passed); then presses "Выход".
StartedWindow startWith(const QStringList& arguments, bool opens, int expectedBoxes) {
    std::vector<QByteArray> texts{"cablesel"};
    for (const QString& argument : arguments) texts.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(texts.size());

    StartedWindow started;
    std::unique_ptr<MessageBoxAnswerer> answerer;
    QString captionAtStart;
    QElapsedTimer clock;
    started.status = cablesel::ui::runProgram(argc, argv.data(), [&](QWidget& window) {
        answerer = std::make_unique<MessageBoxAnswerer>();
        captionAtStart = window.windowTitle();
        clock.start();
        auto* watch = new QTimer(&window);
        QObject::connect(watch, &QTimer::timeout, [&, watch] {
            const bool opened = !opens || window.windowTitle() != captionAtStart;
            const bool answered = answerer->seenAll().size() >= expectedBoxes;
            if (!(opened && answered && QApplication::activeModalWidget() == nullptr) && clock.elapsed() < 10000)
                return;
            watch->stop();
            started.title = window.windowTitle();
            started.span = window.findChild<QLineEdit*>("Edit1")->text();
            started.maxSag = window.findChild<QLineEdit*>("Edit4")->text();
            started.boxes = answerer->seenAll();
            answerer.reset();
            QTest::mouseClick(window.findChild<QPushButton*>("Button2"), Qt::LeftButton);
        });
        watch->start(10);
    });
    return started;
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theDesignNamedOpensOnceTheWindowShows();
    void whatCannotBeOpenedIsShownInTheErrorBox();

private:
    QTemporaryDir folder_;
    QString startFolder_;
};

void StartupTest::initTestCase() {
    QVERIFY(folder_.isValid());
    startFolder_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(CABLESEL_SHIPPED_DATA_DIR));
    cablesel::InputTexts texts;
    texts.span = "80";
    const cablesel::DesignRecord design = cablesel::recordDesign(texts, {}, {".", {}});
    cablesel::writeDesignFile(QFile::encodeName(folder_.filePath("span 80.cablesel")).toStdString(), design);
}

void StartupTest::cleanupTestCase() { QDir::setCurrent(startFolder_); }

void StartupTest::theDesignNamedOpensOnceTheWindowShows() {
    const StartedWindow started = startWith({folder_.filePath("span 80.cablesel")}, true, 0);
    QCOMPARE(started.status, 0);
    QCOMPARE(started.title, QString::fromUtf8("span 80.cablesel — Выбор оптического кабеля ООО \"Ревон\""));
    QCOMPARE(started.span, QString("80"));
    QVERIFY(!started.maxSag.isEmpty());
    QVERIFY(started.boxes.isEmpty());
}

void StartupTest::whatCannotBeOpenedIsShownInTheErrorBox() {
    const StartedWindow missing = startWith({folder_.filePath("missing.cablesel")}, false, 1);
    QCOMPARE(missing.status, 0);
    QCOMPARE(missing.boxes.size(), 1);
    QCOMPARE(missing.boxes.front().icon, QMessageBox::Critical);
    QCOMPARE(missing.boxes.front().text,
             QString::fromUtf8("Не удалось открыть файл \"missing.cablesel\": нет такого файла или папки."));
    QCOMPARE(missing.title, QString::fromUtf8("Выбор оптического кабеля ООО \"Ревон\""));
    QCOMPARE(missing.span, QString("50"));

    // One window holds one design: the first opens, the others are named.
    const StartedWindow two = startWith({folder_.filePath("span 80.cablesel"), "other.cablesel", "--help"}, true, 1);
    QCOMPARE(two.span, QString("80"));
    QCOMPARE(two.boxes.size(), 1);
    QCOMPARE(two.boxes.front().text,
             QString::fromUtf8("Не открыто: \"other.cablesel\", \"--help\". Окно открывает один файл расчёта, "
                               "первый из названных."));
}

QTEST_APPLESS_MAIN(StartupTest)
#include "StartupTest.moc"
