/*
 * Tests the about box through real modal runs: its texts, the ways to close it, its place on the
 * screen and its picture. Because a modal run blocks the test, each action is queued beforehand
 * and carried out inside the box's own event loop. Whatever can be seen just while the box is open
 * is copied into locals there and checked after the run ends.
 */
#include <functional>
#include <set>

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "ui/Appearance.h"
#include "ui/Unit2.h"

using BoxAction = std::function<void(TAboutBox&)>;
// Lets the alias be a column type of the data-driven test, stored by addColumn and read back by
// QFETCH.
Q_DECLARE_METATYPE(BoxAction)

namespace {

// Runs `action` once the modal loop of `box` is running, then returns the
// modal result.
int execWith(TAboutBox& box, const std::function<void()>& action) {
    // The zero timer fires once exec() has started its event loop; calling the action directly
    // would run it before the box is open. The action has to close the box, or exec() does not
    // return.
    QTimer::singleShot(0, &box, action);
    return box.exec();
}

int distinctColours(const QImage& image) {
    std::set<QRgb> colours;
    // Samples every third pixel in both directions, about one in nine, so the count is a lower
    // bound on the colours present.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    return int(colours.size());
}

}  // namespace

class AboutBoxTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { cablesel::ui::setUpAppearance(); }

    void showsItsTexts() {
        TAboutBox box;
        QCOMPARE(box.objectName(), "AboutBox");
        QCOMPARE(box.windowTitle(), "О программе");
        QCOMPARE(box.ProductName->text(), "\"Выбор оптического кабеля производства ООО \"Ревон\"");
        QCOMPARE(box.Version->text(), "Версия: 3.2");
        QCOMPARE(box.Copyright->text(), "Разработка: команда cablesel");
        QVERIFY(box.Comments->text().startsWith("Комментарии: Обращаем Ваше внимание"));
        QVERIFY(box.Comments->text().endsWith("параметров проектируемой линии. "));
        QVERIFY(box.Label1->text().endsWith("рассчитаны по ПУЭ-7 ред. Глава 2.5."));
        QVERIFY(box.Label6->text().endsWith("по стойкости к максимальным растягивающим нагрузкам."));
        QCOMPARE(box.OKButton->text(), "OK");
    }

    // Word-wrapped labels keep their layout size; a wider face would cut off
    // the last lines of the notice.
    void wrappedTextsFitTheirBoxes() {
        TAboutBox box;
        for (const QLabel* label : {box.Comments, box.Label1, box.Label6}) {
            // The label's own size sets the wrapping width, but the result may grow beyond it: in
            // height with too many lines, in width with a word longer than a line.
            const QRect needed =
                label->fontMetrics().boundingRect(QRect(QPoint(), label->size()), Qt::TextWordWrap, label->text());
            QVERIFY2(needed.height() <= label->height() && needed.width() <= label->width(),
                     qPrintable(label->objectName()));
        }
    }

    void closesWithItsModalResults_data() {
        QTest::addColumn<BoxAction>("action");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << BoxAction([](TAboutBox& box) { box.OKButton->click(); }) << 1;
        QTest::newRow("Enter") << BoxAction([](TAboutBox& box) { QTest::keyClick(&box, Qt::Key_Return); }) << 1;
        // The keypad key has its own code, Key_Enter, apart from Key_Return of the main keyboard,
        // so it needs its own row.
        QTest::newRow("keypad Enter") << BoxAction([](TAboutBox& box) {
            QTest::keyClick(&box, Qt::Key_Enter, Qt::KeypadModifier);
        }) << 1;
        // Closing the window gives 2 where OK gives 1, so a caller can tell them apart.
        QTest::newRow("close button") << BoxAction([](TAboutBox& box) { box.close(); }) << 2;
    }

    void closesWithItsModalResults() {
        QFETCH(BoxAction, action);
        QFETCH(int, result);
        TAboutBox box;
        QCOMPARE(execWith(box, [&] { action(box); }), result);
        QVERIFY(!box.isVisible());
    }

    void escapeLeavesItOpen() {
        TAboutBox box;
        bool openAfterEscape = false;
        const int result = execWith(box, [&] {
            // Escape goes to the box and to its button, since either could handle the key.
            QTest::keyClick(&box, Qt::Key_Escape);
            QTest::keyClick(box.OKButton, Qt::Key_Escape);
            // Read inside the modal loop, because the box is hidden after the run whichever way it
            // ended.
            openAfterEscape = box.isVisible();
            box.OKButton->click();
        });
        QVERIFY(openAfterEscape);
        QCOMPARE(result, 1);
    }

    void centredFirstThenWhereItWasClosed() {
        QWidget mainWindow;
        // The centre of this window is near (276, 183), so on a larger screen a box centred on its
        // parent would miss the screen's centre and fail.
        mainWindow.setGeometry(20, 30, 514, 307);
        mainWindow.show();
        TAboutBox box(&mainWindow);

        QPoint firstCentre;
        execWith(box, [&] {
            firstCentre = box.frameGeometry().center();
            box.move(37, 41);  // what dragging the title bar does
            box.close();
        });
        const QRect screen = mainWindow.screen()->availableGeometry();
        // Two pixels in total allow for rounding when odd and even sizes are halved on both axes.
        QVERIFY2((firstCentre - screen.center()).manhattanLength() <= 2,
                 qPrintable(QString("centre %1,%2").arg(firstCentre.x()).arg(firstCentre.y())));

        // The first round follows close(), the second follows OK, so both ways of closing must
        // keep the place.
        for (int showing = 0; showing < 2; ++showing) {
            QPoint place;
            execWith(box, [&] {
                place = box.pos();
                box.OKButton->click();
            });
            QCOMPARE(place, QPoint(37, 41));
        }
    }

    void showsTheEmbeddedPictureStretched() {
        TAboutBox box;
        box.show();
        const QPixmap picture = box.ProgramIcon->pixmap();
        // The label holds the picture at its full size; scaling to the label's 144 by 184 happens
        // when it is painted, which grab() below captures.
        QCOMPARE(picture.size(), QSize(365, 461));
        QVERIFY(distinctColours(picture.toImage()) > 50);

        const QImage shown = box.ProgramIcon->grab().toImage();
        QCOMPARE(shown.size(), QSize(144, 184));
        QVERIFY(distinctColours(shown) > 50);
        // Stretched, not cropped: the sky at the top and the field at the bottom.
        QVERIFY(qBlue(shown.pixel(72, 2)) > qGreen(shown.pixel(72, 2)));
        // Row 181 lies as far from the last row, 183, as row 2 lies from the first.
        QVERIFY(qGreen(shown.pixel(72, 181)) > qBlue(shown.pixel(72, 181)));
    }

    void showsWithoutAPictureThatFailsToDecode() {
        const QByteArray truncated = [] {
            QFile file(":/about-picture.jpg");
            file.open(QIODevice::ReadOnly);
            // The first 5000 bytes begin like the real picture but end before its data does.
            return file.readAll().left(5000);
        }();
        TAboutBox box(truncated, nullptr);
        bool pictureShown = true;
        // The box must still open and close normally with 1, and the flag starts as true so that
        // an action that never ran would fail the test.
        QCOMPARE(execWith(box,
                          [&] {
                              pictureShown = !box.ProgramIcon->pixmap().isNull();
                              box.OKButton->click();
                          }),
                 1);
        QVERIFY(!pictureShown);
        QCOMPARE(box.Version->text(), "Версия: 3.2");
    }
};

QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
