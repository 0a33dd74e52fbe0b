#include "ui/WindowFont.h"

QFont windowFont(int pixelSize, QFont::Weight weight)
{
    // Qt substitutes the closest installed family when this one is missing.
    QFont font("MS Sans Serif");
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}
