// Qt's own texts through the real start-up: the file dialog's buttons and an
// input's context menu read Russian whatever the locale (the test runs under
// LANG=C and again under ru_RU.UTF-8).
#include <memory>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/ui/UiTestSupport.h"
#include "ui/Startup.h"

using cablesel::testing::ModalAnswerer;

namespace {

// A menu item's text as shown: without the accelerator mark and the shortcut.
QString shownText(const QAction* action) { return action->text().remove(u'&').section(u'\t', 0, 0); }

QStringList buttonTexts(const QDialogButtonBox& buttons) {
    QStringList texts;
    for (QAbstractButton* button : buttons.buttons()) texts << button->text().remove(u'&');
    return texts;
}

// What the program showed of Qt's own texts.
struct SeenTexts {
    QStringList contextMenu;
    QStringList fileDialogButtons;
};

// Runs the program, right-clicks the span's input and reads its menu, then
// opens "Файл" > "Открыть расчёт…" and reads the dialog's buttons.
SeenTexts startAndLook() {
    int argc = 1;
    char name[] = "cablesel";
    char* argv[] = {name, nullptr};
    SeenTexts seen;
    cablesel::ui::runProgram(argc, argv, [&](QWidget& window) {
        QTimer::singleShot(0, &window, [&] {
            auto* span = window.findChild<QLineEdit*>("Edit1");
            // The menu pops up without a loop of its own (a loop of its own
            // in other styles); a timer reads and closes it either way.
            QTimer reader;
            QObject::connect(&reader, &QTimer::timeout, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (menu == nullptr || !menu->isVisible()) return;
                for (const QAction* action : menu->actions())
                    if (!action->isSeparator()) seen.contextMenu << shownText(action);
                menu->close();
            });
            reader.start(10);
            QTest::mouseClick(span, Qt::LeftButton);
            QContextMenuEvent click(QContextMenuEvent::Mouse, span->rect().center(),
                                    span->mapToGlobal(span->rect().center()));
            QApplication::sendEvent(span, &click);
            if (!QTest::qWaitFor([&] { return !seen.contextMenu.isEmpty(); })) qWarning("no context menu came up");
            reader.stop();

            ModalAnswerer answerer({[&](QWidget& dialog) {
                if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
                    seen.fileDialogButtons = buttonTexts(*buttons);
                qobject_cast<QDialog*>(&dialog)->reject();
            }});
            cablesel::testing::chooseMenuItem(static_cast<QMainWindow&>(window).menuBar(), QString::fromUtf8("Файл"),
                                              QString::fromUtf8("Открыть расчёт…"));
            if (!QTest::qWaitFor(
                    [&] { return answerer.answeredAll() && QApplication::activeModalWidget() == nullptr; }))
                qWarning("the file dialog did not close");
            QTest::mouseClick(window.findChild<QPushButton*>("Button2"), Qt::LeftButton);
        });
    });
    return seen;
}

}  // namespace

class QtTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void qtOwnTextsReadRussian();
};

void QtTranslationsTest::qtOwnTextsReadRussian() {
    const SeenTexts seen = startAndLook();
    QVERIFY2(seen.contextMenu.contains(QString::fromUtf8("Копировать")), qPrintable(seen.contextMenu.join(", ")));
    QVERIFY2(seen.contextMenu.contains(QString::fromUtf8("Вставить")), qPrintable(seen.contextMenu.join(", ")));
    QVERIFY2(!seen.contextMenu.contains("Copy") && !seen.contextMenu.contains("Paste"),
             qPrintable(seen.contextMenu.join(", ")));
    QVERIFY2(seen.fileDialogButtons.contains(QString::fromUtf8("Открыть")),
             qPrintable(seen.fileDialogButtons.join(", ")));
    QVERIFY2(seen.fileDialogButtons.contains(QString::fromUtf8("Отмена")),
             qPrintable(seen.fileDialogButtons.join(", ")));
}

QTEST_APPLESS_MAIN(QtTranslationsTest)
#include "QtTranslationsTest.moc"
