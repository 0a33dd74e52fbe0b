// "Помощь" > "Руководство" (F1): the manual of the build tree in its window,
// driven with keys and clicks: its contents, its pictures, its search.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>

#include "engine/EngineError.h"
#include "tests/support/ErrorOf.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/Appearance.h"
#include "ui/ErrorReporter.h"
#include "ui/ManualWindow.h"
#include "ui/Unit1.h"

namespace {

// Searches every level, since sections lie beneath their parts, and wants the whole heading to
// match. It gives the first match, or null if there is none.
QTreeWidgetItem* contentsItem(QTreeWidget& contents, const QString& heading) {
    const QList<QTreeWidgetItem*> found = contents.findItems(heading, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

}  // namespace

// The first test opens the manual through the main window, as a user does. The other two build
// ManualWindow directly, which leaves the main window out of the search and lets the last one name
// a file that does not exist.
class ManualWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { cablesel::ui::setUpAppearance(); }
    void f1OpensTheManualWithItsContentsAndPictures();
    void ctrlFSearchesRoundTheText();
    void aMissingManualIsAnErrorNamingIt();
};

void ManualWindowTest::f1OpensTheManualWithItsContentsAndPictures() {
    cablesel::ui::MessageBoxErrorReporter reporter;
    TForm1 form(reporter);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_F1);
    // Found by object name among the main window's children, so the manual has to belong to that
    // window.
    auto* manual = form.findChild<QWidget*>("ManualWindow");
    QVERIFY(manual != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(manual));
    QCOMPARE(manual->windowTitle(), QString::fromUtf8("Руководство"));

    auto* contents = manual->findChild<QTreeWidget*>("ManualContents");
    auto* text = manual->findChild<QTextBrowser*>("ManualText");
    for (const char* heading : {"Назначение программы", "Методика расчёта", "Уравнение состояния", "Рабочий пример",
                                "Окна программы", "Командная строка"})
        QVERIFY2(contentsItem(*contents, QString::fromUtf8(heading)) != nullptr, heading);
    // A section under its part, not beside it.
    QCOMPARE(contentsItem(*contents, QString::fromUtf8("Уравнение состояния"))->parent(),
             contentsItem(*contents, QString::fromUtf8("Методика расчёта")));

    // A heading clicked in the contents is the first line in view.
    QTreeWidgetItem* example = contentsItem(*contents, QString::fromUtf8("Рабочий пример"));
    // visualItemRect is in viewport coordinates, so the click goes there; the entry must be
    // visible in the tree for the click to hit it.
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualItemRect(example).center());
    QCOMPARE(text->textCursor().block().text(), QString::fromUtf8("Рабочий пример"));
    // Near the top is enough: in a view 400 pixels high the cursor must be less than 100 from the
    // upper edge.
    QVERIFY(text->cursorRect().top() < text->viewport()->height() / 4);

    // The pictures are found beside the manual.
    const QVariant picture = text->loadResource(QTextDocument::ImageResource, QUrl("../screenshots/main-input.png"));
    QVERIFY(picture.isValid());

    // Chosen again, the same window; Esc closes it.
    QTest::keyClick(&form, Qt::Key_F1);
    // A second F1 must bring back the first window; a newly made one would raise the count to 2.
    QCOMPARE(form.findChildren<cablesel::ui::ManualWindow*>().size(), 1);
    QTest::keyClick(text, Qt::Key_Escape);
    QVERIFY(!manual->isVisible());
}

void ManualWindowTest::ctrlFSearchesRoundTheText() {
    cablesel::ui::ManualWindow manual(cablesel::ui::manualFile(), nullptr);
    manual.show();
    QVERIFY(QTest::qWaitForWindowActive(&manual));
    auto* text = manual.findChild<QTextBrowser*>("ManualText");
    auto* search = manual.findChild<QLineEdit*>("ManualSearch");
    auto* result = manual.findChild<QLabel*>("ManualSearchResult");
    // The focus starts in the text, so finding it in the search box afterwards is the work of
    // Ctrl+F.
    text->setFocus();
    QTest::keyClick(text, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), search);

    cablesel::testing::typeText(search, QString::fromUtf8("Кардано"));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(text->textCursor().selectedText(), QString::fromUtf8("Кардано"));
    const int first = text->textCursor().position();
    // F3 goes on, and past the last place back to the first.
    int next = first;
    // With matches ending at 1200, 3400 and 5100, F3 gives 3400, 5100 and then 1200, which is not
    // above first, so the loop stops. A single match stops it at once. The limit of 20 keeps a
    // search that never wraps from looping for ever, and the comparison below then fails.
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(search, Qt::Key_F3);
        next = text->textCursor().position();
        if (next <= first) break;
    }
    QCOMPARE(next, first);
    QVERIFY(result->text().isEmpty());

    // Searches for a word the manual does not contain; the label that stayed empty through the
    // wrapped search must now say so.
    cablesel::testing::typeInto(search, QString::fromUtf8("нетвруководстве"));
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(result->text(), QString::fromUtf8("Не найдено"));
}

// The constructor itself reports the missing file, so building the window is all the lambda does;
// the message has to quote the full path.
void ManualWindowTest::aMissingManualIsAnErrorNamingIt() {
    QCOMPARE(QString::fromStdString(cablesel::testing::errorOf(
                 [] { cablesel::ui::ManualWindow window(QStringLiteral("/nonexistent/cablesel.md"), nullptr); })),
             QString::fromUtf8("Руководство не найдено: не удалось открыть файл \"/nonexistent/cablesel.md\""));
}

// Provides main() and a QApplication for this separate test program.
QTEST_MAIN(ManualWindowTest)
#include "ManualWindowTest.moc"
