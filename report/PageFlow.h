#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QRgb>

#include "report/PageMarkup.h"
#include "report/ReportSection.h"

class QPainter;

namespace cablesel::report {

// The report is laid out at 96 dots per inch, as a browser lays out its
// HTML, whatever the device; what is painted is scaled onto the device.
inline constexpr double kLayoutDpi = 96;

// The text area of the pages, in layout pixels (96 per inch): its width, and
// how far down the text may go on the first sheet and on the others (above
// their title blocks).
struct PageFrame {
    double width = 0;
    double firstBottom = 0;
    double bottom = 0;
};

// The report's fonts as the pages set them: measured at the layout's
// resolution, each character's advance kept once it is known.
class PageFonts {
public:
    int index(const TextStyle& style);
    const TextStyle& style(int font) const { return entries_[static_cast<std::size_t>(font)]->style; }
    const QFont& font(int font) const { return entries_[static_cast<std::size_t>(font)]->font; }
    double advance(int font, QStringView text);
    double ascent(int font) const { return entries_[static_cast<std::size_t>(font)]->ascent; }
    double descent(int font) const { return entries_[static_cast<std::size_t>(font)]->descent; }
    double lineSpacing(int font) const { return entries_[static_cast<std::size_t>(font)]->lineSpacing; }

private:
    struct Entry {
        Entry(const TextStyle& s, const QFont& f, const QFontMetricsF& m) : style(s), font(f), metrics(m) {}
        TextStyle style;
        QFont font;
        QFontMetricsF metrics;
        double ascent = 0;
        double descent = 0;
        double lineSpacing = 0;
        std::vector<double> advances;  // of the first characters, negative until known
        QHash<char16_t, double> otherAdvances;
    };
    std::vector<std::unique_ptr<Entry>> entries_;
};

// Lays the report's blocks onto pages one after another and, given a
// painter, paints each as it is placed: paragraphs broken between lines,
// tables between rows with their head repeated, a heading kept with what
// follows it. Run once without a painter to count the pages, then again
// with one; both runs break the pages at the same places.
class PageFlow {
public:
    // `startPage` is called before each page after the first is painted.
    PageFlow(const PageFrame& frame, const QList<ReportImage>& images, QPainter* painter, double scale,
             std::function<void(int page)> startPage);

    void add(const MarkupBlock& block);
    int pageCount() const { return page_ + 1; }

    struct Run {
        QString text;
        int font = 0;
        double x = 0;
    };
    struct Line {
        std::vector<Run> runs;
        double ascent = 0;
        double height = 0;
    };
    struct CellLayout {
        std::vector<Line> lines;
        bool head = false;
    };
    struct RowLayout {
        std::vector<CellLayout> cells;
        double height = 0;
    };

private:
    std::vector<Line> layoutText(const RichText& text, double width, double indent = 0, bool loose = false);
    void measure(const RichText& text, bool loose, double& minimum, double& maximum);
    // The columns' widths, and which of them break their head's lines at
    // their blanks for want of room.
    std::vector<double> columnWidths(const MarkupTable& table, std::size_t columns, std::vector<bool>& loose);
    RowLayout layoutRow(const MarkupTable& table, const std::vector<TableCell>& row, const std::vector<double>& widths,
                        const std::vector<bool>& loose);

    double bottom() const { return page_ == 0 ? frame_.firstBottom : frame_.bottom; }
    bool fits(double height) const { return y_ == 0 || y_ + height <= bottom(); }
    void newPage();
    void space(double marginTop);
    void placePending(double firstHeight);
    void placeLines(const std::vector<Line>& lines, double x);
    void placeTable(const MarkupBlock& block);
    void placeImage(const MarkupBlock& block);

    void paintLine(const Line& line, double x, double top);
    void paintRow(const MarkupTable& table, const RowLayout& row, const std::vector<double>& widths, double top);

    PageFrame frame_;
    const QList<ReportImage>& images_;
    QPainter* painter_;
    double scale_;
    std::function<void(int)> startPage_;
    PageFonts fonts_;
    int page_ = 0;
    double y_ = 0;
    double marginAbove_ = 0;  // the bottom margin of the block above
    // Headings waiting for the block they head.
    struct Pending {
        std::vector<Line> lines;
        double marginTop = 0;
        double marginBottom = 0;
    };
    std::vector<Pending> pending_;
    int paintedFont_ = -1;
    QRgb paintedColor_ = 0;
};

}  // namespace cablesel::report
