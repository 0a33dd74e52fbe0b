#pragma once

#include <QFont>

namespace cablesel::report {

// The report's typeface at a size in points, with advances as designed, not
// as hinted for a screen: the text is scaled onto the device.
inline QFont reportFont(double points) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace cablesel::report
