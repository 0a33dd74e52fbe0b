#include "ui/Unit2.h"

#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "CableselVersion.h"
#include "engine/ProgramNotes.h"
#include "ui/Appearance.h"
#include "ui/JpegImage.h"

// Resources live in the static window library; referencing them here keeps
// the linker from dropping them.
static void initialiseResources() { Q_INIT_RESOURCE(about); }

namespace {

const char* const kPictureResource = ":/about-picture.jpg";

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QByteArray embeddedPicture() {
    initialiseResources();
    QFile file(kPictureResource);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QPoint place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(place);
    label->adjustSize();
    return label;
}

QLabel* addWrappedLabel(QWidget* parent, const char* name, const QString& text, QRect box) {
    auto* label = addLabel(parent, name, text, box.topLeft());
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(box);
    return label;
}

// The main window's face and size, regular instead of bold.
QFont aboutFont() {
    QFont font = cablesel::ui::formFont();
    font.setBold(false);
    return font;
}

void paintWhite(QWidget* widget, QColor textColour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, textColour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QMargins frameOf(const QWidget* window) {
    return window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : TAboutBox(embeddedPicture(), parent) {}

TAboutBox::TAboutBox(QByteArrayView pictureBytes, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("AboutBox");
    setWindowTitle("О программе");
    setFixedSize(480, 358);
    setFont(aboutFont());
    paintWhite(this, palette().color(QPalette::WindowText));

    // A lowered outer and a raised inner bevel of one pixel each: an etched box.
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(0, 0, 481, 313);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);
    Panel1->setFont(aboutFont());
    paintWhite(Panel1, Qt::blue);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setGeometry(8, 16, 144, 184);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setAccessibleName("Рисунок: кабель, подвешенный на опорах");
    // Decoded when the window is first shown, so that it does not slow the
    // program's start.
    pictureBytes_ = pictureBytes.toByteArray();

    ProductName = addLabel(Panel1, "ProductName", "\"Выбор оптического кабеля производства ООО \"Ревон\"", {160, 16});
    Version = addLabel(Panel1, "Version", "Версия: " CABLESEL_VERSION, {160, 32});
    Copyright = addLabel(Panel1, "Copyright", "Разработка: команда cablesel", {160, 48});
    using namespace cablesel::program_notes;
    Comments =
        addWrappedLabel(Panel1, "Comments", fromUtf8(kCommentsLabel) + fromUtf8(kReferenceOnly), {160, 72, 297, 104});
    Label1 = addWrappedLabel(Panel1, "Label1", fromUtf8(kMethod), {160, 184, 240, 39});
    Label6 = addWrappedLabel(Panel1, "Label6", fromUtf8(kMakerGuarantee), {8, 248, 457, 57});

    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry(215, 324, 75, 25);
    OKButton->setDefault(true);
    OKButton->setFocus();
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::setVisible(bool visible) {
    // Centred only the first time; later showings keep the place it was
    // closed at, including where the user dragged it.
    if (visible && !shownBefore) {
        shownBefore = true;
        showPicture();
        move(screenCentredPlace());
    }
    QDialog::setVisible(visible);
}

void TAboutBox::showPicture() {
    try {
        ProgramIcon->setPixmap(QPixmap::fromImage(cablesel::ui::decodeJpeg(pictureBytes_)));
    } catch (const cablesel::ui::JpegError&) {
        // The window is still useful without its picture.
    }
    pictureBytes_.clear();
}

QPoint TAboutBox::screenCentredPlace() const {
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    const QRect area = screen->availableGeometry();
    // The frame is known only once a window is on the screen; the main
    // window's frame is the best guess before that.
    QMargins frame = frameOf(this);
    if (frame.isNull() && parentWidget()) frame = frameOf(parentWidget()->window());
    const QSize outer = size().grownBy(frame);
    return area.topLeft() + QPoint((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2);
}

void TAboutBox::reject() { done(CancelResult); }

void TAboutBox::keyPressEvent(QKeyEvent* event) {
    // No control answers Esc; everything else (Enter on the default button)
    // is the dialog's usual handling.
    if (event->matches(QKeySequence::Cancel)) return;
    QDialog::keyPressEvent(event);
}
