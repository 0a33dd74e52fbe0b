// Every window of the menus, and every dialog they open, fits the screen it
// opens on: its frame inside the available area (the screen less its
// panel) and every button and input inside the window and its screen, so
// that nothing needs the window moved. Run on Xvfb at the screen sizes of
// the users' laptops (tests/ui/run-on-xvfb.sh), with Qt's Russian texts, as
// the program starts.
#include <memory>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "engine/CableType.h"
#include "tests/ui/AnalysisWindowsSupport.h"
#include "tests/ui/ControlOf.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/AnalysisMenu.h"
#include "ui/Appearance.h"
#include "ui/ErrorReporter.h"
#include "ui/QtTranslations.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

using cablesel::testing::controlOf;
using cablesel::testing::ModalAnswerer;

namespace {

const QString kFile = QString::fromUtf8("Файл");
const QString kHelp = QString::fromUtf8("Помощь");

QString rectText(const QRect& r) {
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// Inside a scrolled view a control is reached by scrolling, not by moving
// the window.
bool isScrolled(const QWidget& control, const QWidget& window) {
    // The walk ends at the window itself, so only a scroll area between the control and the window
    // excuses the control.
    for (const QWidget* up = control.parentWidget(); up != nullptr && up != &window; up = up->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(up) != nullptr) return true;
    return false;
}

// Names a control for the failure message: a button's text first, then the object name, then the
// class name.
QString controlName(const QWidget& control) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        if (!button->text().isEmpty()) return button->text();
    return control.objectName().isEmpty() ? QString::fromLatin1(control.metaObject()->className())
                                          : control.objectName();
}

// What does not fit in the window, one line each; empty when all fits.
QStringList misfitsOf(QWidget& window, const QString& what) {
    QStringList misfits;
    // A window that was never exposed has no dependable geometry, so this is its only misfit.
    if (!QTest::qWaitForWindowExposed(&window)) return {what + ": never shown"};
    const QRect available = window.screen()->availableGeometry();
    if (!available.contains(window.frameGeometry()))
        misfits << what + ": frame " + rectText(window.frameGeometry()) + " outside " + rectText(available);
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // An editable combo box has no entry of its own here: it is covered by the line edit
        // inside it.
        const bool reachable =
            qobject_cast<QAbstractButton*>(control) != nullptr || qobject_cast<QLineEdit*>(control) != nullptr;
        if (!reachable || !control->isVisibleTo(&window) || isScrolled(*control, window)) continue;
        // Clipped by any widget it lies in, up to the window.
        for (QWidget* in = control->parentWidget(); in != nullptr; in = in->parentWidget()) {
            // The control's rectangle in the ancestor's coordinates. A button 40 wide at x 90
            // covers 90 to 129; an ancestor 100 wide ends at 99, so the button is cut off.
            const QRect inside(control->mapTo(in, QPoint()), control->size());
            if (!in->rect().contains(inside)) {
                misfits << what + ": " + controlName(*control) + " " + rectText(inside) + " cut off by " +
                               controlName(*in) + " " + rectText(in->rect());
                // The innermost ancestor that cuts the control is enough; going on could report
                // the same cut again for the outer ones.
                break;
            }
            // A dialog may have the main window as its parent, and that one does not clip it, so
            // the walk must not go past the window.
            if (in == &window) break;
        }
        // A control can lie wholly inside its window and still be off the screen, when the window
        // itself reaches over the edge.
        const QRect onScreen(control->mapToGlobal(QPoint()), control->size());
        if (!available.contains(onScreen))
            misfits << what + ": " + controlName(*control) + " " + rectText(onScreen) + " off the screen";
    }
    return misfits;
}

}  // namespace

// Drives the real main window with mouse and keys through one long test. Misfits are gathered in
// misfits_ and judged only at the end, so that one run lists them for all the windows instead of
// stopping at the first.
class WindowFitCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyWindowAndDialogFitsTheScreen();

private:
    // Checks the window and rejects it when it is a dialog.
    ModalAnswerer::Answer checkAndClose(const QString& what);
    void check(QWidget& window, const QString& what);
    void checkAnalysisWindow(const QString& item);

    QTemporaryDir folder_;
    QString startFolder_;
    QStringList misfits_;
    QStringList checked_;
    cablesel::ui::MessageBoxErrorReporter reporter_;
    // Stands in for the plugin and, like reporter_, is declared before form_, so that it outlives
    // the form that uses it.
    cablesel::testing::LinkedAnalysisWindows linked_;
    std::unique_ptr<TForm1> form_;
    // Owned by form_, its parent.
    TAboutBox* aboutBox_ = nullptr;
};

void WindowFitCheck::initTestCase() {
    cablesel::ui::setUpAppearance();
    // Qt's own texts as the program shows them: Russian, and longer.
    QVERIFY(cablesel::ui::installQtTranslations(*QCoreApplication::instance()));
    startFolder_ = QDir::currentPath();
    QVERIFY(folder_.isValid());
    for (const cablesel::CableTypeDefinition& type : cablesel::kCableTypes) {
        const QString file = type.catalogue.fileName;
        // QFile::copy does not overwrite, so two cable types naming the same file would fail here.
        QVERIFY(QFile::copy(QStringLiteral(CABLESEL_SHIPPED_DATA_DIR "/") + file, folder_.filePath(file)));
    }
    // The program now works in a temporary folder with its own copies of the catalogues.
    // startFolder_ was noted before this so that the clean-up can go back.
    QVERIFY(QDir::setCurrent(folder_.path()));
    form_ = std::make_unique<TForm1>(reporter_);
    // As the start-up makes it: hidden, shown from the menu.
    aboutBox_ = new TAboutBox(form_.get());
    form_->setAboutBox(aboutBox_);
    // Must be set before the first item of the menu is chosen: AnalysisMenu asks its source only
    // while it has no windows yet.
    form_->findChild<cablesel::ui::AnalysisMenu*>()->setPluginSource(
        [this]() -> cablesel::ui::AnalysisWindowsPlugin& { return linked_; });
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    qInfo("screen %s, available %s", qPrintable(rectText(form_->screen()->geometry())),
          qPrintable(rectText(form_->screen()->availableGeometry())));
}

void WindowFitCheck::cleanupTestCase() {
    // The form goes while the current folder is still the one it worked in; the process then
    // leaves that folder before folder_ deletes it.
    form_.reset();
    QDir::setCurrent(startFolder_);
}

void WindowFitCheck::check(QWidget& window, const QString& what) {
    misfits_ << misfitsOf(window, what);
    checked_ << what;
}

ModalAnswerer::Answer WindowFitCheck::checkAndClose(const QString& what) {
    // The text is captured by value, since the answer runs later, from the event loop. Rejecting
    // ends the dialog without carrying out what it offers.
    return [this, what](QWidget& dialog) {
        check(dialog, what);
        qobject_cast<QDialog*>(&dialog)->reject();
    };
}

void WindowFitCheck::checkAnalysisWindow(const QString& item) {
    cablesel::testing::chooseMenuItem(form_->menuBar(), cablesel::testing::kAnalysisMenu, item);
    QWidget* window = nullptr;
    // The analysis window is not modal, so no answerer meets it; it is recognised as the active
    // window that is not the main one.
    QVERIFY(QTest::qWaitFor([&] {
        window = QApplication::activeWindow();
        return window != nullptr && window != form_.get();
    }));
    check(*window, item);
    // Only a window with this button goes through the block. It is checked a second time with the
    // list loaded, because the new content can change its layout.
    if (auto* open = window->findChild<QPushButton*>("OpenPoleList")) {
        ModalAnswerer answerer({[&](QWidget& dialog) {
            check(dialog, item + " / " + open->text());
            cablesel::testing::chooseFileInDialog(
                dialog, QStringLiteral(CABLESEL_TEST_DATA_DIR "/route/line-utf8-semicolon.csv"));
        }});
        QTest::mouseClick(open, Qt::LeftButton);
        QVERIFY(answerer.answeredAll());
        check(*window, item + QString::fromUtf8(" со списком опор"));
    }
    for (const char* saving : {"SaveCsv", "SaveImage"}) {
        // Several buttons may share the name, so the first that is visible and enabled is pressed.
        // A disabled one would open no dialog and leave the answer unused; a window without such a
        // button is passed over.
        for (QPushButton* button : window->findChildren<QPushButton*>(saving)) {
            if (!button->isVisible() || !button->isEnabled()) continue;
            ModalAnswerer answerer({checkAndClose(item + " / " + button->text())});
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(answerer.answeredAll());
            break;
        }
    }
    // Closed, so that the next item's wait does not take this window for its own.
    window->close();
}

void WindowFitCheck::everyWindowAndDialogFitsTheScreen() {
    check(*form_, QString::fromUtf8("Главное окно"));

    {  // The error box of a calculation that fails.
        cablesel::testing::typeInto(controlOf<QWidget>(*form_, "ComboBox2"), "abc");
        // The answerer has to exist before the click: the click returns only after the modal box
        // is closed, and the answerer's timer does its work inside that box's event loop.
        ModalAnswerer answerer({checkAndClose(QString::fromUtf8("Сообщение об ошибке"))});
        QTest::mouseClick(controlOf<QPushButton>(*form_, "Button1"), Qt::LeftButton);
        QVERIFY(answerer.answeredAll());
        // A valid value and a new calculation, so that the windows opened further down start from
        // inputs that can be calculated.
        cablesel::testing::typeInto(controlOf<QWidget>(*form_, "ComboBox2"), "2");
        QTest::mouseClick(controlOf<QPushButton>(*form_, "Button1"), Qt::LeftButton);
    }
    {
        ModalAnswerer answerer({checkAndClose(QString::fromUtf8("О программе"))});
        cablesel::testing::chooseMenuItem(form_->menuBar(), kHelp, QString::fromUtf8("О программе"));
        QVERIFY(answerer.answeredAll());
    }
    {
        cablesel::testing::chooseMenuItem(form_->menuBar(), kHelp, QString::fromUtf8("Руководство"));
        // The manual is not modal, so it is found by its object name among the form's children and
        // closed directly.
        auto* manual = form_->findChild<QWidget*>("ManualWindow");
        QVERIFY(manual != nullptr);
        check(*manual, QString::fromUtf8("Руководство"));
        manual->close();
    }
    for (const char* item : {"Открыть расчёт…", "Сохранить расчёт…", "Основная надпись…"}) {
        // Each dialog is rejected, so no design is opened or saved.
        ModalAnswerer answerer({checkAndClose(QString::fromUtf8(item))});
        cablesel::testing::chooseMenuItem(form_->menuBar(), kFile, QString::fromUtf8(item));
        QVERIFY(answerer.answeredAll());
    }
    {  // The report: its parts, the preview, and the dialogs of its buttons.
        const auto clickTool = [](QWidget& preview, const char* action) {
            // The tool button is reached through its action, by way of the tool bar that made it.
            QWidget* button = preview.findChild<QToolBar*>()->widgetForAction(controlOf<QAction>(preview, action));
            QVERIFY(button != nullptr && button->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
        };
        // One answer for each time a dialog comes to the front, in that order. The preview takes
        // three: when the print dialog closes, the active modal widget differs from the last one
        // answered, so the preview is answered again.
        ModalAnswerer answerer({
            [&](QWidget& parts) {
                check(parts, QString::fromUtf8("Отчёт: части"));
                // The check comes first, because pressing OK closes this dialog and leads on to
                // the preview.
                QTest::mouseClick(parts.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            },
            [&](QWidget& preview) {
                check(preview, QString::fromUtf8("Отчёт: просмотр"));
                clickTool(preview, "PrintReport");
            },
            checkAndClose(QString::fromUtf8("Отчёт: печать")),
            [&](QWidget& preview) { clickTool(preview, "SaveReportPdf"); },
            checkAndClose(QString::fromUtf8("Отчёт: сохранить PDF")),
            [](QWidget& preview) { qobject_cast<QDialog*>(&preview)->reject(); },
        });
        cablesel::testing::chooseMenuItem(form_->menuBar(), kFile, QString::fromUtf8("Отчёт…"));
        QVERIFY(QTest::qWaitFor([&] { return answerer.answeredAll(); }, 30000));
        // A message box would have used up an answer meant for a dialog, so none may have come up.
        QVERIFY(answerer.seen().isEmpty());
    }
    for (const QString& item :
         {cablesel::testing::kRatingsItem, cablesel::testing::kStringingItem, cablesel::testing::kSagWindowItem,
          cablesel::testing::kSpanProfileItem, cablesel::testing::kRouteItem, cablesel::testing::kMethodsItem})
        checkAnalysisWindow(item);

    qInfo("checked: %s", qPrintable(checked_.join(", ")));
    // All misfits come out in one failure message, one line each.
    QVERIFY2(misfits_.isEmpty(), qPrintable(misfits_.join('\n')));
}

QTEST_MAIN(WindowFitCheck)
#include "WindowFitCheck.moc"
