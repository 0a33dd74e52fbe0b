#include "ui/Appearance.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QStyleFactory>

// Compiled in as an array (written by tools/make-icon.py): reading it needs
// no image-format plugins at start-up.
#include "ui/cablesel.xpm"

namespace cablesel::ui {

namespace {

// Arial metrics (fonts-liberation2): bold 11 px is a little narrower than the
// layout's face, so every caption ends before its control. The wide default
// fallback (DejaVu Sans) runs the long captions into their controls.
constexpr const char* kSubstituteFamily = "Liberation Sans";

QFont layoutFont(int pixelSize) {
    QFont font(kLayoutFontFamily);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

}  // namespace

void setUpAppearance() {
    QApplication::setWindowIcon(QIcon(QPixmap(cablesel_icon)));
    QFont::insertSubstitution(kLayoutFontFamily, kSubstituteFamily);
    // The positions are absolute: a style with wider frames or tab margins
    // (as some desktop themes have) would cut the right-hand edit boxes off.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

QFont formFont() { return layoutFont(11); }

QFont verdictFont() { return layoutFont(13); }

}  // namespace cablesel::ui
