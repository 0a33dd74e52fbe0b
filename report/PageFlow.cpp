/*
 * Lays out markup blocks on pages and paints them if there is a painter. add() takes the blocks in
 * document order: text becomes lines in layoutText(), a table gets its column widths and then its
 * rows, and what is placed moves y_ down or starts a page. Headings wait in pending_ until the
 * height of what follows them is known. Positions are in layout pixels, multiplied by scale_ only
 * for painting. Without a painter the same steps run and only the drawing is left out, so the
 * pages break alike.
 */
#include "report/PageFlow.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <QImage>
#include <QPainter>

#include "report/ReportFont.h"
#include "report/ReportStyle.h"

namespace cablesel::report {
namespace {

// Characters whose advances are kept in an array: Latin, Greek, Cyrillic.
constexpr char16_t kArrayAdvances = 0x500;
// Where a sub- or superscript's baseline goes, in its own font's ascents.
constexpr double kSubscriptDrop = 0.35;
constexpr double kSuperscriptRise = 0.6;
using sheet::kGridColor;
using sheet::kGridLine;
using sheet::kHeadBackground;
// A list item's text and its bullet, from the left edge.
constexpr double kListIndent = 40;
constexpr double kBulletGap = 12;
// The text is measured in a font this many times larger, whose advances the
// font engine rounds to its pixels: a 64th of a pixel at the page's size.
constexpr double kMeasureScale = 64;
// Rounding of the advances that a line may exceed the width by.
constexpr double kWidthTolerance = 0.01;

// Where the text is measured: a 96-dpi image, so that the pages break at
// the same places on every machine and device.
const QImage& layoutDevice() {
    static const QImage device = [] {
        constexpr double kMetresPerInch = 0.0254;
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMetre = static_cast<int>(std::lround(kLayoutDpi / kMetresPerInch));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

// Offset of a run's baseline from the line's, positive downwards. With an ascent of 10, a
// subscript goes down 3.5 and a superscript up 6.
double baselineShift(PageFonts& fonts, int font) {
    const int shift = fonts.style(font).shift;
    if (shift < 0) return kSubscriptDrop * fonts.ascent(font);
    if (shift > 0) return -kSuperscriptRise * fonts.ascent(font);
    return 0;
}

// What a line may break between: words (pieces of text of any styles with
// no blank between them), each with whether a blank goes before it, and the
// forced line ends.
struct Fragment {
    QString text;
    int font = 0;
    double width = 0;
};
struct Unit {
    std::vector<Fragment> fragments;
    double width = 0;
    bool blankBefore = false;
    int blankFont = 0;
    bool forcedBreak = false;  // a line end, no fragments
    int breakFont = 0;
};

// `loose`: the lines kept whole only where they can be break at their
// blanks too.
template <typename Visit>
void forEachUnit(PageFonts& fonts, const RichText& text, bool loose, Visit&& visit) {
    // The unit outlives the piece that began it, so H, a subscript 2 and O come out as one unit of
    // three fragments.
    Unit unit;
    bool blank = false;
    int blankFont = 0;
    const auto flush = [&] {
        // A second blank in a row finds nothing collected and leaves the blank state alone, so a
        // run of blanks counts as one.
        if (unit.fragments.empty()) return;
        unit.blankBefore = blank;
        unit.blankFont = blankFont;
        visit(unit);
        unit = Unit{};
        blank = false;
    };
    for (const TextPiece& piece : text) {
        const int font = fonts.index(piece.style);
        if (piece.lineBreak) {
            flush();
            Unit end;
            end.forcedBreak = true;
            end.breakFont = font;
            visit(end);
            blank = false;
            continue;
        }
        // The piece enters the unit with its blanks inside, so no line breaks there. It also stays
        // joined to its neighbours where no blank parts them.
        if (piece.keepWhole && !(loose && piece.breaksIfNeeded)) {
            unit.fragments.push_back({piece.text, font, fonts.advance(font, piece.text)});
            unit.width += unit.fragments.back().width;
            continue;
        }
        qsizetype start = 0;
        while (start <= piece.text.size()) {
            qsizetype end = piece.text.indexOf(u' ', start);
            if (end < 0) end = piece.text.size();
            if (end > start) {
                const QString word = piece.text.mid(start, end - start);
                unit.fragments.push_back({word, font, fonts.advance(font, word)});
                unit.width += unit.fragments.back().width;
            }
            // Where the piece ends without a blank, the word stays open for the next piece. The
            // flush comes first, because it gives the finished word the blank before it; the new
            // blank belongs to the next word.
            if (end < piece.text.size()) {
                flush();
                blank = true;
                blankFont = font;
            }
            start = end + 1;
        }
    }
    flush();
}

}  // namespace

// Returns the place of the style in entries_, adding it on first use. Entries are only appended
// here, so an index held in a run or fragment keeps its meaning.
int PageFonts::index(const TextStyle& style) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->style == style) return static_cast<int>(i);
    QFont font = reportFont(style.points);
    font.setBold(style.bold);
    if (style.mono) font.setFamily(QStringLiteral("DejaVu Sans Mono"));
    QFont measured = font;
    measured.setPointSizeF(style.points * kMeasureScale);
    auto entry = std::make_unique<Entry>(style, font, QFontMetricsF(measured, &layoutDevice()));
    entry->ascent = entry->metrics.ascent() / kMeasureScale;
    entry->descent = entry->metrics.descent() / kMeasureScale;
    entry->lineSpacing = entry->metrics.lineSpacing() / kMeasureScale;
    // A negative advance marks a character not measured yet; advance() fills it in on first use.
    entry->advances.assign(kArrayAdvances, -1);
    entries_.push_back(std::move(entry));
    return static_cast<int>(entries_.size() - 1);
}

// Adds up the advances of single characters, without kerning, so a word is as wide whole as broken
// into characters. An advance of 640 in the enlarged font counts as 10.
double PageFonts::advance(int font, QStringView text) {
    Entry& entry = *entries_[static_cast<std::size_t>(font)];
    double width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A surrogate pair is one character: it is measured whole and not cached, as the caches
        // are keyed by a single UTF-16 unit.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size()) {
            width += entry.metrics.horizontalAdvance(text.mid(i, 2).toString()) / kMeasureScale;
            ++i;
            continue;
        }
        double* known = nullptr;
        if (c < kArrayAdvances) {
            known = &entry.advances[c];
        } else {
            auto it = entry.otherAdvances.find(c);
            if (it == entry.otherAdvances.end()) it = entry.otherAdvances.insert(c, -1);
            known = &it.value();
        }
        if (*known < 0) *known = entry.metrics.horizontalAdvance(QChar(c)) / kMeasureScale;
        width += *known;
    }
    return width;
}

PageFlow::PageFlow(const PageFrame& frame, const QList<ReportImage>& images, QPainter* painter, double scale,
                   std::function<void(int page)> startPage)
    : frame_(frame), images_(images), painter_(painter), scale_(scale), startPage_(std::move(startPage)) {}

// Fills lines greedily: a unit goes on the current line if it fits, else on the next. The width is
// counted from the same origin as the indent, so an indent of 40 in a width of 600 leaves 560 for
// text. Empty text gives no lines.
std::vector<PageFlow::Line> PageFlow::layoutText(const RichText& text, double width, double indent, bool loose) {
    std::vector<Line> lines;
    Line line;
    double x = indent;
    const auto finish = [&](int emptyFont) {
        double ascent = 0;
        double descent = 0;
        double leading = 0;
        // Only a forced break finishes a line without runs; the line is then as high as one in the
        // break's font.
        if (line.runs.empty()) {
            ascent = fonts_.ascent(emptyFont);
            descent = fonts_.descent(emptyFont);
            leading = fonts_.lineSpacing(emptyFont) - ascent - descent;
        }
        for (const Run& run : line.runs) {
            // A raised run needs more room above the baseline and less below. A superscript with
            // an ascent of 6 is shifted by -3.6 and reaches 9.6, so a neighbour with an ascent of
            // 10 still sets the line's ascent.
            const double shift = baselineShift(fonts_, run.font);
            ascent = std::max(ascent, fonts_.ascent(run.font) - shift);
            descent = std::max(descent, fonts_.descent(run.font) + shift);
            leading =
                std::max(leading, fonts_.lineSpacing(run.font) - fonts_.ascent(run.font) - fonts_.descent(run.font));
        }
        line.ascent = ascent;
        line.height = ascent + descent + leading;
        lines.push_back(std::move(line));
        line = Line{};
        x = indent;
    };
    const auto append = [&](const QString& piece, int font, double advance) {
        if (!line.runs.empty() && line.runs.back().font == font)
            line.runs.back().text += piece;
        else
            line.runs.push_back({piece, font, x});
        x += advance;
    };
    forEachUnit(fonts_, text, loose, [&](const Unit& unit) {
        if (unit.forcedBreak) {
            finish(unit.breakFont);
            return;
        }
        // A blank has no width at the start of a line, and one where the line wraps is dropped.
        const double blank = unit.blankBefore && !line.runs.empty() ? fonts_.advance(unit.blankFont, u" ") : 0;
        if (!line.runs.empty() && x + blank + unit.width > width + kWidthTolerance)
            finish(unit.blankFont);
        else if (blank > 0)
            append(QStringLiteral(" "), unit.blankFont, blank);
        if (line.runs.empty() && indent + unit.width > width + kWidthTolerance) {
            // A word wider than the line: broken between its characters.
            for (const Fragment& fragment : unit.fragments)
                for (qsizetype i = 0; i < fragment.text.size(); ++i) {
                    // A character beyond the first plane is two UTF-16 units, never parted.
                    const qsizetype units = fragment.text[i].isHighSurrogate() && i + 1 < fragment.text.size() ? 2 : 1;
                    const QString c = fragment.text.mid(i, units);
                    i += units - 1;
                    const double advance = fonts_.advance(fragment.font, c);
                    // An empty line takes a character even if it is too wide, so the loop moves on
                    // however narrow the column is.
                    if (!line.runs.empty() && x + advance > width + kWidthTolerance) finish(fragment.font);
                    append(c, fragment.font, advance);
                }
            return;
        }
        for (const Fragment& fragment : unit.fragments) append(fragment.text, fragment.font, fragment.width);
    });
    // The line has runs here, so finish() does not use the font it is given. Text that ends in a
    // forced break gets no empty line after it.
    if (!line.runs.empty()) finish(0);
    return lines;
}

// The minimum is the widest unit, the maximum the widest line if only forced breaks end one. Words
// of 10 and 20 with a blank of 3 between them give 20 and 33.
void PageFlow::measure(const RichText& text, bool loose, double& minimum, double& maximum) {
    minimum = 0;
    maximum = 0;
    double line = 0;
    forEachUnit(fonts_, text, loose, [&](const Unit& unit) {
        if (unit.forcedBreak) {
            maximum = std::max(maximum, line);
            line = 0;
            return;
        }
        if (unit.blankBefore && line > 0) line += fonts_.advance(unit.blankFont, u" ");
        line += unit.width;
        minimum = std::max(minimum, unit.width);
    });
    maximum = std::max(maximum, line);
}

// As wide as the page: narrow columns as wide as their longest line, the
// rest of the width shared by the others as their text asks, never below
// their longest word while the page has room for it.
std::vector<double> PageFlow::columnWidths(const MarkupTable& table, std::size_t columns, std::vector<bool>& loose) {
    // One grid line for each column, as neighbours share the line between them. layoutRow() takes
    // the same sum off again to get the width of the text.
    const double edges = table.paddingLeft + table.paddingRight + (table.kind == TableKind::grid ? kGridLine : 0);
    std::vector<double> minimum(columns, edges);
    std::vector<double> looseMinimum(columns, edges);
    std::vector<double> maximum(columns, edges);
    for (const std::vector<TableCell>& row : table.rows)
        for (std::size_t i = 0; i < row.size(); ++i) {
            double low = 0;
            double high = 0;
            measure(row[i].text, false, low, high);
            minimum[i] = std::max(minimum[i], low + edges);
            maximum[i] = std::max(maximum[i], high + edges);
            measure(row[i].text, true, low, high);
            looseMinimum[i] = std::max(looseMinimum[i], low + edges);
        }
    loose.assign(columns, false);
    std::vector<double> widths(columns, 0);
    const double total = std::accumulate(maximum.begin(), maximum.end(), 0.0);
    if (total <= frame_.width) {
        // The spare width is shared in proportion to the longest lines: maxima of 100 and 300 on a
        // width of 600 become 150 and 450.
        for (std::size_t i = 0; i < columns; ++i) widths[i] = maximum[i] + (frame_.width - total) * maximum[i] / total;
        return widths;
    }
    std::vector<bool> settled(columns, false);
    double left = frame_.width;
    std::size_t open = columns;
    // Each open column whose `wanted` width fits a fair share of what is
    // left gets it, until no more do.
    const auto settle = [&](const std::vector<double>& wanted) {
        // A settled column takes no more than the share, so the share of the rest never shrinks
        // and another pass may settle more. With 600 left and 100, 250 and 500 wanted, the first
        // share is 200 and settles the 100; the next is 250 and settles the 250; the last column
        // stays open with 250 left.
        for (bool more = true; more && open > 0;) {
            more = false;
            const double share = left / static_cast<double>(open);
            for (std::size_t i = 0; i < columns; ++i)
                if (!settled[i] && wanted[i] <= share) {
                    settled[i] = true;
                    widths[i] = wanted[i];
                    left -= wanted[i];
                    --open;
                    more = true;
                }
        }
    };
    settle(maximum);
    double lowest = 0;
    for (std::size_t i = 0; i < columns; ++i)
        if (!settled[i]) lowest += minimum[i];
    // No room for the head's lines whole: they break at their blanks.
    if (lowest > left) {
        lowest = 0;
        for (std::size_t i = 0; i < columns; ++i)
            if (!settled[i]) {
                // Marked only where breaking at blanks narrows the column. The flag goes on to
                // layoutText(), which must break the lines the way they were measured here.
                loose[i] = looseMinimum[i] < minimum[i];
                minimum[i] = looseMinimum[i];
                lowest += minimum[i];
            }
    }
    double asked = 0;
    for (std::size_t i = 0; i < columns; ++i)
        if (!settled[i]) asked += maximum[i] - minimum[i];
    // Words too long for the page: the columns whose longest word fits a
    // fair share keep it, the others share the rest and break their words
    // between characters. A table never runs off the page.
    if (lowest > left) {
        // With 300 left and longest words of 80 and 400, the share is 150: the first column keeps
        // its 80 and the other gets 220.
        settle(minimum);
        for (std::size_t i = 0; i < columns; ++i)
            if (!settled[i]) widths[i] = std::max(left, 0.0) / static_cast<double>(open);
        return widths;
    }
    const double extra = left - lowest;
    // The extra is shared by how far each longest line exceeds its minimum. With 300 left, minima
    // of 50 and 100 and maxima of 250 and 400, the extra 150 is split into 60 and 90, giving
    // widths of 110 and 190.
    for (std::size_t i = 0; i < columns; ++i)
        if (!settled[i]) widths[i] = minimum[i] + (asked > 0 ? extra * (maximum[i] - minimum[i]) / asked : 0);
    return widths;
}

PageFlow::RowLayout PageFlow::layoutRow(const MarkupTable& table, const std::vector<TableCell>& row,
                                        const std::vector<double>& widths, const std::vector<bool>& loose) {
    const double line = table.kind == TableKind::grid ? kGridLine : 0;
    RowLayout layout;
    double content = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        CellLayout cell;
        // A row shorter than the table still gets a cell for each column, because paintRow() reads
        // one per width.
        if (i < row.size()) {
            cell.head = row[i].head;
            cell.lines =
                layoutText(row[i].text, widths[i] - table.paddingLeft - table.paddingRight - line, 0, loose[i]);
        }
        double height = 0;
        for (const Line& l : cell.lines) height += l.height;
        content = std::max(content, height);
        layout.cells.push_back(std::move(cell));
    }
    layout.height = content + 2 * table.paddingVertical + line;
    return layout;
}

// Pages are counted without a painter too, but the callback runs only with one. It must leave the
// painter's font and pen as it found them, since paintLine() sets them only when they differ from
// the last it set.
void PageFlow::newPage() {
    ++page_;
    y_ = 0;
    marginAbove_ = 0;
    if (painter_ != nullptr && startPage_) startPage_(page_);
}

// Adjoining margins overlap instead of adding up: 10 below one block and 6 above the next give 10.
// At the top of a page both are dropped.
void PageFlow::space(double marginTop) {
    if (y_ > 0) y_ += std::max(marginTop, marginAbove_);
}

// The headings above a block go to the next page with its first line, row
// or picture when these do not fit below them.
void PageFlow::placePending(double firstHeight) {
    if (pending_.empty()) return;
    double height = firstHeight;
    for (const Pending& heading : pending_) {
        height += heading.marginTop + heading.marginBottom;
        for (const Line& line : heading.lines) height += line.height;
    }
    // What is too high even for an empty page would gain nothing from a new one, so none is
    // started for it here.
    if (height <= bottom() && !fits(height)) newPage();
    for (const Pending& heading : pending_) {
        space(heading.marginTop);
        placeLines(heading.lines, 0);
        marginAbove_ = heading.marginBottom;
    }
    pending_.clear();
}

void PageFlow::placeLines(const std::vector<Line>& lines, double x) {
    for (const Line& line : lines) {
        if (!fits(line.height)) newPage();
        if (painter_ != nullptr) paintLine(line, x, y_);
        y_ += line.height;
    }
}

void PageFlow::add(const MarkupBlock& block) {
    using Kind = MarkupBlock::Kind;
    if (block.kind == Kind::heading) {
        if (block.pageBreakBefore) {
            // Headings still waiting belong before the break, so they are placed first. The check
            // of y_ then avoids leaving an empty page.
            placePending(0);
            if (y_ > 0) newPage();
        }
        pending_.push_back({layoutText(block.text, frame_.width), block.marginTop, block.marginBottom});
        return;
    }
    if (block.kind == Kind::table) {
        placeTable(block);
    } else if (block.kind == Kind::image) {
        placeImage(block);
    } else {
        const double indent = block.kind == Kind::listItem ? kListIndent : 0;
        const std::vector<Line> lines = layoutText(block.text, frame_.width, indent);
        const double first = lines.empty() ? 0 : lines.front().height;
        // Comes before space(), because placing the headings can start a page and leaves the last
        // heading's lower margin in marginAbove_.
        placePending(first + block.marginTop);
        space(block.marginTop);
        if (block.kind == Kind::listItem && !lines.empty()) {
            // The page changes before the bullet is drawn; left to placeLines(), the change would
            // part the bullet from its text.
            if (!fits(first)) newPage();
            if (painter_ != nullptr) {
                Line bullet;
                bullet.ascent = lines.front().ascent;
                bullet.runs.push_back({QStringLiteral("•"), fonts_.index(TextStyle{}), indent - kBulletGap});
                paintLine(bullet, 0, y_);
            }
        }
        placeLines(lines, 0);
    }
    marginAbove_ = block.marginBottom;
}

void PageFlow::placeTable(const MarkupBlock& block) {
    const MarkupTable& table = block.table;
    std::size_t columns = 0;
    for (const std::vector<TableCell>& row : table.rows) columns = std::max(columns, row.size());
    // A table without cells places nothing, and the headings above it keep waiting for the next
    // block.
    if (columns == 0) return;
    std::vector<bool> loose;
    const std::vector<double> widths = columnWidths(table, columns, loose);
    std::vector<RowLayout> rows;
    rows.reserve(table.rows.size());
    // All rows are laid out before the first is placed, since the heights of the head and the
    // first body row decide whether the table starts on a new page.
    for (const std::vector<TableCell>& row : table.rows) rows.push_back(layoutRow(table, row, widths, loose));
    const std::size_t headRows = std::min<std::size_t>(static_cast<std::size_t>(table.headRows), rows.size());
    double headHeight = 0;
    for (std::size_t i = 0; i < headRows; ++i) headHeight += rows[i].height;
    const double first = headHeight + (rows.size() > headRows ? rows[headRows].height : 0);
    placePending(first + block.marginTop);
    space(block.marginTop);
    if (!fits(first)) newPage();
    const auto placeRow = [&](const RowLayout& row) {
        if (painter_ != nullptr) paintRow(table, row, widths, y_);
        y_ += row.height;
    };
    for (std::size_t i = 0; i < headRows; ++i) placeRow(rows[i]);
    for (std::size_t i = headRows; i < rows.size(); ++i) {
        if (!fits(rows[i].height)) {
            newPage();
            // The head is repeated only if the row fits below it; a taller row starts at the top
            // of the page without it. Rows are placed whole, never split.
            if (headHeight + rows[i].height <= bottom())
                for (std::size_t h = 0; h < headRows; ++h) placeRow(rows[h]);
        }
        placeRow(rows[i]);
    }
}

void PageFlow::placeImage(const MarkupBlock& block) {
    placePending(block.imageHeight + block.marginTop);
    space(block.marginTop);
    if (!fits(block.imageHeight)) newPage();
    // The first image with the name is drawn. If none has it, its space stays empty and y_ moves
    // on all the same.
    if (painter_ != nullptr)
        for (const ReportImage& image : images_)
            if (image.name == block.imageName) {
                painter_->drawImage(QRectF(0, y_ * scale_, block.imageWidth * scale_, block.imageHeight * scale_),
                                    image.image);
                break;
            }
    y_ += block.imageHeight;
}

// Needs a painter, which the callers check. The font and pen are set only when they change, so
// other code that changes the pen must reset paintedColor_, as paintRow() does.
void PageFlow::paintLine(const Line& line, double x, double top) {
    for (const Run& run : line.runs) {
        if (run.font != paintedFont_) {
            painter_->setFont(fonts_.font(run.font));
            paintedFont_ = run.font;
        }
        const QRgb color = fonts_.style(run.font).color;
        if (color != paintedColor_) {
            painter_->setPen(QColor::fromRgba(color));
            paintedColor_ = color;
        }
        const double baseline = top + line.ascent + baselineShift(fonts_, run.font);
        painter_->drawText(QPointF((x + run.x) * scale_, baseline * scale_), run.text);
    }
}

void PageFlow::paintRow(const MarkupTable& table, const RowLayout& row, const std::vector<double>& widths, double top) {
    const bool grid = table.kind == TableKind::grid;
    const double line = grid ? kGridLine : 0;
    double x = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        const CellLayout& cell = row.cells[i];
        const QRectF box(x * scale_, top * scale_, widths[i] * scale_, row.height * scale_);
        if (grid) {
            // The background goes first, or it would cover the inner half of the border.
            if (cell.head) painter_->fillRect(box, QColor::fromRgba(kHeadBackground));
            painter_->setPen(QPen(QColor::fromRgba(kGridColor), kGridLine * scale_));
            painter_->setBrush(Qt::NoBrush);
            painter_->drawRect(box);
            paintedColor_ = 0;  // the pen is the grid's
        }
        // The border is centred on the edge of the box, so half its thickness lies inside and the
        // text starts after that half and the padding. Cells are aligned at the top.
        double lineTop = top + line / 2 + table.paddingVertical;
        for (const Line& l : cell.lines) {
            paintLine(l, x + line / 2 + table.paddingLeft, lineTop);
            lineTop += l.height;
        }
        x += widths[i];
    }
}

}  // namespace cablesel::report
