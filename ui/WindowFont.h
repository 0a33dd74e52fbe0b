#pragma once

#include <QFont>

// The one font family of both windows, at a size given in pixels (96 dpi).
QFont windowFont(int pixelSize, QFont::Weight weight = QFont::Normal);
