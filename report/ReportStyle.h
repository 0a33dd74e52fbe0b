#pragma once

#include <QRgb>

// The report's look, in one place: the HTML file's style sheet is written
// from it (reportStyleSheet) and the pages are set by it (PageMarkup,
// PageFlow). Sizes in points, margins and paddings in layout pixels (96 per
// inch), as CSS gives them.
namespace cablesel::report::sheet {

inline constexpr double kBodyPoints = 9;

struct HeadingLook {
    double points;
    double marginTop;
    double marginBottom;
};
inline constexpr HeadingLook kHeadings[] = {{15, 0, 8}, {12, 16, 6}, {10, 12, 4}};  // h1, h2, h3

inline constexpr double kParagraphMargin = 4;
inline constexpr double kNotePoints = 8;
inline constexpr QRgb kNoteColor = 0xff404040;
inline constexpr double kVerdictPoints = 11;
inline constexpr QRgb kRedColor = 0xffc00000;  // the verdict and errors
inline constexpr double kChartMargin = 6;
inline constexpr double kHashPoints = 8;  // the SHA-256, monospaced

inline constexpr double kTableMarginTop = 4;
inline constexpr double kTableMarginBottom = 6;
inline constexpr double kGridLine = 1;
inline constexpr QRgb kGridColor = 0xff808080;
inline constexpr QRgb kHeadBackground = 0xffececec;
inline constexpr double kGridPadding = 2;
inline constexpr double kSmallTablePoints = 8;  // cases, catalogue, loads
inline constexpr double kCasesPadding = 1;
inline constexpr double kRatingsPoints = 7;
// Tables of names and values: no lines, a gap after each cell.
inline constexpr double kPairsPaddingVertical = 1;
inline constexpr double kPairsPaddingRight = 8;

// Sub- and superscripts, as a share of their text's size.
inline constexpr double kScriptScale = 2.0 / 3.0;

}  // namespace cablesel::report::sheet
