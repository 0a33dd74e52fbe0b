#pragma once

#include <QRectF>

#include "design/TitleBlock.h"

class QPainter;

namespace cablesel::report {

// The title blocks of GOST R 21.101 for text documents, simplified to the
// texts the program knows: the full one (form 5) at the foot of the first
// sheet, the short one (form 6) at the foot of every other. Sizes in mm.
inline constexpr double kFirstSheetBlockHeight = 40;
inline constexpr double kSheetBlockHeight = 15;

// Paints the block into `area` (device units, its width the page's text
// width, its height the block's at `dotsPerMm`). Sheets count from 1.
void paintFirstSheetBlock(QPainter& painter, const QRectF& area, double dotsPerMm, const TitleBlock& block, int sheets);
void paintSheetBlock(QPainter& painter, const QRectF& area, double dotsPerMm, const TitleBlock& block, int sheet,
                     int sheets);

}  // namespace cablesel::report
