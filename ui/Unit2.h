#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The About window: title, version, credits, method and the limits of the
// recommendations, beside a picture of an overhead line.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // Modal result of the title bar's close button; "OK" gives QDialog::Accepted (1).
    static constexpr int CancelResult = 2;

    explicit TAboutBox(QWidget* parent = nullptr);
    // Shows the given JPEG bytes as the picture; bytes that fail to decode
    // leave the picture box empty.
    TAboutBox(QByteArrayView pictureBytes, QWidget* parent);

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Comments;
    QLabel* Label1;
    QLabel* Label6;
    QPushButton* OKButton;

    void setVisible(bool visible) override;

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showPicture();
    QPoint screenCentredPlace() const;

    QByteArray pictureBytes_;
    bool shownBefore = false;
};
