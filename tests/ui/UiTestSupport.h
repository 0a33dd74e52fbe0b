#pragma once

// What the window tests share: typing as a user types, picking menu items
// with the mouse, and answering the modal dialogs that come up.
#include <functional>
#include <optional>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/ui/MessageBoxAnswerer.h"

namespace cablesel::testing {

// Answers the modal dialogs that come up, one after the other, each with
// the next answer; a dialog beyond the answers is rejected, so that a test
// never hangs. Every message box met is noted.
class ModalAnswerer {
public:
    using Answer = std::function<void(QWidget& dialog)>;

    explicit ModalAnswerer(QList<Answer> answers) : answers_(std::move(answers)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(10);
    }
    const QList<SeenMessageBox>& seen() const { return seen_; }
    bool answeredAll() const { return answers_.isEmpty(); }

    // Presses "OK" (or the box's only way out).
    static void pressOkOrYes(QWidget& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        if (box != nullptr && box->button(QMessageBox::Ok) != nullptr)
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        else if (box != nullptr && box->button(QMessageBox::Yes) != nullptr)
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        else if (auto* dialogWidget = qobject_cast<QDialog*>(&dialog))
            dialogWidget->reject();
    }

private:
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == answered_.data() || !modal->isVisible()) return;
        answered_ = modal;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) seen_ << seenMessageBox(*box);
        if (answers_.isEmpty()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            return;
        }
        // Run from the event loop, not from here: an answer may open a
        // modal dialog of its own, which this timer must be free to answer.
        QTimer::singleShot(0, modal, [answer = answers_.takeFirst(), modal] { answer(*modal); });
    }

    QTimer timer_;
    QList<Answer> answers_;
    QPointer<QWidget> answered_;
    QList<SeenMessageBox> seen_;
};

// QTest::keyClicks knows Latin-1 only; a Cyrillic letter goes as the key
// event a Russian keyboard layout makes for it.
inline void typeText(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(target, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                                c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
        }
    }
}

// Clicks into the box, selects its text and types over it.
inline void typeInto(QWidget* box, const QString& text) {
    QWidget* target = box;
    if (auto* comboBox = qobject_cast<QComboBox*>(box)) target = comboBox->lineEdit();
    QTest::mouseClick(target, Qt::LeftButton);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
    typeText(target, text);
}

// In a file dialog, goes to the file's folder (typed, then Enter), types
// the file's name and presses the accept button, as a user does.
inline void chooseFileInDialog(QWidget& dialog, const QString& fileName) {
    auto* fileDialog = qobject_cast<QFileDialog*>(&dialog);
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    if (fileDialog == nullptr || name == nullptr) qFatal("%s is no file dialog", dialog.metaObject()->className());
    // The list of completions takes Enter for itself; Esc closes it.
    const auto closeCompletions = [] {
        QTest::qWait(20);
        if (QWidget* completions = QApplication::activePopupWidget()) QTest::keyClick(completions, Qt::Key_Escape);
    };
    // Typing selects what matches in the dialog's list, and unselects it
    // again only while the name box has the focus.
    QApplication::setActiveWindow(&dialog);
    if (!QTest::qWaitForWindowActive(&dialog)) qFatal("the file dialog did not become active");
    const QFileInfo file(fileName);
    typeInto(name, file.absolutePath());
    closeCompletions();
    QTest::keyClick(name, Qt::Key_Return);
    if (!QTest::qWaitFor([&] { return fileDialog->directory() == file.absoluteDir(); }))
        qFatal("the file dialog did not go to %s", qPrintable(file.absolutePath()));
    typeInto(name, file.fileName());
    closeCompletions();
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QTest::mouseClick(buttons->button(fileDialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                          : QDialogButtonBox::Open),
                      Qt::LeftButton);
}

// Opens the bar's menu with this title and clicks its item, with the mouse.
inline void chooseMenuItem(QMenuBar* bar, const QString& menuTitle, const QString& itemText) {
    for (QAction* entry : bar->actions()) {
        if (entry->text() != menuTitle) continue;
        QMenu* menu = entry->menu();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(entry).center());
        if (!QTest::qWaitForWindowExposed(menu)) qFatal("the menu %s did not open", qPrintable(menuTitle));
        for (QAction* item : menu->actions())
            if (item->text() == itemText) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
                return;
            }
        qFatal("no item %s in the menu %s", qPrintable(itemText), qPrintable(menuTitle));
    }
    qFatal("no menu %s", qPrintable(menuTitle));
}

}  // namespace cablesel::testing
