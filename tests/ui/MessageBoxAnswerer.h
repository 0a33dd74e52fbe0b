#pragma once

#include <optional>

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace cablesel::testing {

// What a message box showed before the test pressed its "OK".
struct SeenMessageBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

inline SeenMessageBox seenMessageBox(const QMessageBox& box) {
    SeenMessageBox seen{box.windowTitle(), box.text(), box.icon(), {}};
    for (QAbstractButton* button : box.buttons()) seen.buttons << button->text().remove(u'&');
    return seen;
}

// While it lives, notes what every modal message box shows and presses its
// "OK", so that a test can click on and read the boxes afterwards.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(10);
    }
    // The first box.
    std::optional<SeenMessageBox> seen() const {
        return seenAll_.isEmpty() ? std::nullopt : std::optional(seenAll_.front());
    }
    const QList<SeenMessageBox>& seenAll() const { return seenAll_; }

private:
    void answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        seenAll_ << seenMessageBox(*box);
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            box->reject();
    }

    QTimer timer_;
    QList<SeenMessageBox> seenAll_;
};

}  // namespace cablesel::testing
