/*
 * Turns the report's HTML into MarkupBlocks in one forward pass, without building a tree. next()
 * finds where a block starts, sets its kind, margins and base style, and hands its content to
 * readInline() or readTable(), which calls readInline() for the cells. They all share the cursor
 * at_, moved by readTag() and readText(), and a nested reader leaves it just past its own end tag,
 * where its caller goes on. The reader holds a reference to the HTML, so the string must outlive
 * it and stay unchanged between calls.
 */
#include "report/PageMarkup.h"

#include <QStringList>

#include "report/ReportStyle.h"

namespace cablesel::report {
namespace {

// The no-break space is not counted here, so a decoded &nbsp; survives the collapsing of blanks in
// readInline().
bool isSpace(QChar c) { return c == u' ' || c == u'\n' || c == u'\t' || c == u'\r'; }

// Finds a double-quoted value; the result is empty when the attribute or its closing quote is
// missing. The value is returned as written, with entities left undecoded. In ` class="pairs
// cases"` the key starts at 1 and is 7 long, so the value runs from 8 up to the quote at 19.
QString attribute(const QString& attributes, QLatin1StringView name) {
    const QString key = QString(name) + QStringLiteral("=\"");
    const qsizetype start = attributes.indexOf(key);
    if (start < 0) return {};
    const qsizetype from = start + key.size();
    const qsizetype end = attributes.indexOf(u'"', from);
    return end < 0 ? QString() : attributes.mid(from, end - from);
}

// Compares whole words of the class list, so "notes" does not count as "note".
bool hasClass(const QString& attributes, QLatin1StringView name) {
    const QStringList classes = attribute(attributes, QLatin1StringView("class")).split(u' ', Qt::SkipEmptyParts);
    return classes.contains(QString(name));
}

QString decodeEntities(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            out += text[i];
            continue;
        }
        const qsizetype end = text.indexOf(u';', i);
        // At most nine characters may stand between the ampersand and the semicolon. This keeps a
        // bare ampersand in running text from pairing with a semicolon far behind it; it is then
        // copied as it is.
        if (end < 0 || end - i > 10) {
            out += text[i];
            continue;
        }
        const QStringView name = text.mid(i + 1, end - i - 1);
        if (name == u"lt")
            out += u'<';
        else if (name == u"gt")
            out += u'>';
        else if (name == u"amp")
            out += u'&';
        else if (name == u"quot")
            out += u'"';
        else if (name == u"nbsp")
            out += QChar(0x00a0);
        else if (name.startsWith(u'#')) {
            bool ok = false;
            // Hexadecimal and decimal forms: "#x41" is read as 41 in base 16 and "#65" as 65 in
            // base 10, both giving "A". When the digits do not parse, the ampersand is copied and
            // the rest follows as plain text.
            const uint code = name.startsWith(u"#x") ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok);
            if (!ok) {
                out += text[i];
                continue;
            }
            out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        } else {
            out += text[i];
            continue;
        }
        // Moves to the semicolon, which the loop's own step then passes. The branches that decoded
        // nothing skip this, so that the characters after their ampersand are still copied.
        i = end;
    }
    return out;
}

}  // namespace

bool MarkupReader::atTag() const { return at_ < html_.size() && html_[at_] == u'<'; }

// Expects at_ to stand on "<".
MarkupReader::Tag MarkupReader::readTag() {
    Tag tag;
    qsizetype end = html_.indexOf(u'>', at_);
    // An unfinished tag takes the rest of the input. at_ then ends one past the size, which the
    // callers' loops, testing at_ < size, take as the end.
    if (end < 0) end = html_.size();
    QStringView inside = QStringView(html_).mid(at_ + 1, end - at_ - 1);
    at_ = end + 1;
    if (inside.startsWith(u'/')) {
        tag.closing = true;
        inside = inside.mid(1);
    }
    // Stopping at a slash as well as at a blank makes "<br/>" read as "br". The slash of a closing
    // tag has been removed before, or its name would come out empty.
    qsizetype nameEnd = 0;
    while (nameEnd < inside.size() && !isSpace(inside[nameEnd]) && inside[nameEnd] != u'/') ++nameEnd;
    tag.name = inside.left(nameEnd).toString().toLower();
    tag.attributes = inside.mid(nameEnd).toString();
    return tag;
}

QString MarkupReader::readText() {
    qsizetype end = html_.indexOf(u'<', at_);
    if (end < 0) end = html_.size();
    // Entities are decoded after the text has been cut at "<", so a written &lt; becomes a
    // character of the text and is not taken for a tag.
    QString text = decodeEntities(QStringView(html_).mid(at_, end - at_));
    at_ = end;
    return text;
}

// Appends pieces until endTag closes or the input ends, calling itself for nested elements. The
// style is passed by value, so the outer one resumes after the nested element: "T<sub>x</sub>" at
// 9 points gives "T" at 9, then "x" at 9 times kScriptScale with shift -1. Other closing tags and
// unknown opening tags are passed over, and their text is read in the current style.
void MarkupReader::readInline(RichText& text, const QString& endTag, TextStyle style, bool keepWhole,
                              bool breaksIfNeeded) {
    while (at_ < html_.size()) {
        if (!atTag()) {
            QString piece = readText();
            if (!keepWhole) {
                // Blanks and line ends of the markup collapse into one blank.
                QString collapsed;
                collapsed.reserve(piece.size());
                // One blank is kept even at the ends of a piece, since it may be what separates a
                // word from a neighbouring piece in another style.
                for (const QChar c : piece)
                    if (!isSpace(c))
                        collapsed += c;
                    else if (collapsed.isEmpty() || collapsed.back() != u' ')
                        collapsed += u' ';
                piece = collapsed;
            }
            if (!piece.isEmpty()) text.push_back({piece, style, keepWhole, false, breaksIfNeeded});
            continue;
        }
        const Tag tag = readTag();
        if (tag.closing) {
            if (tag.name == endTag) return;
            continue;
        }
        if (tag.name == u"br") {
            text.push_back({{}, style, false, true, false});
        } else if (tag.name == u"sub" || tag.name == u"sup") {
            TextStyle script = style;
            script.points = style.points * sheet::kScriptScale;
            script.shift = tag.name == u"sub" ? -1 : 1;
            readInline(text, tag.name, script, keepWhole, breaksIfNeeded);
        } else if (tag.name == u"b") {
            TextStyle bold = style;
            bold.bold = true;
            readInline(text, tag.name, bold, keepWhole, breaksIfNeeded);
        } else if (tag.name == u"span") {
            TextStyle span = style;
            bool keep = keepWhole;
            if (hasClass(tag.attributes, QLatin1StringView("hash"))) {
                span.mono = true;
                span.points = sheet::kHashPoints;
            }
            if (hasClass(tag.attributes, QLatin1StringView("typed"))) keep = true;
            // breaksIfNeeded falls back to false here, so a typed input stays whole even inside a
            // head's nowrap line.
            readInline(text, tag.name, span, keep);
        } else if (tag.name == u"p") {
            // Paragraphs inside a cell: lines of their own.
            if (!text.empty()) text.push_back({{}, style, false, true, false});
            const bool noWrap = tag.attributes.contains(QLatin1StringView("nowrap"));
            // A nowrap line is kept whole but may yield when the table lacks room. Where the
            // surrounding text was already kept whole, nowrap does not add that permission.
            readInline(text, tag.name, style, keepWhole || noWrap, breaksIfNeeded || (noWrap && !keepWhole));
        }
    }
}

void MarkupReader::readTable(MarkupTable& table, const QString& attributes) {
    table.kind = hasClass(attributes, QLatin1StringView("pairs")) ? TableKind::pairs : TableKind::grid;
    table.points = sheet::kBodyPoints;
    table.paddingLeft = table.paddingRight = table.paddingVertical = sheet::kGridPadding;
    if (table.kind == TableKind::pairs) {
        table.paddingLeft = 0;
        table.paddingRight = sheet::kPairsPaddingRight;
        table.paddingVertical = sheet::kPairsPaddingVertical;
    }
    // The order of these tests matters, as later classes override earlier ones: "cases" replaces
    // the paddings set for "pairs", and "ratings" replaces the small text size. The size must be
    // settled before the rows are read, because each cell copies it into its style.
    if (hasClass(attributes, QLatin1StringView("cases")) || hasClass(attributes, QLatin1StringView("catalogue")) ||
        hasClass(attributes, QLatin1StringView("loads")))
        table.points = sheet::kSmallTablePoints;
    if (hasClass(attributes, QLatin1StringView("cases")))
        table.paddingLeft = table.paddingRight = table.paddingVertical = sheet::kCasesPadding;
    if (hasClass(attributes, QLatin1StringView("ratings"))) table.points = sheet::kRatingsPoints;
    bool inHead = false;
    while (at_ < html_.size()) {
        if (!atTag()) {
            // Text between the cells, such as the markup's line ends, is dropped.
            readText();
            continue;
        }
        const Tag tag = readTag();
        if (tag.name == u"table" && tag.closing) return;
        if (tag.name == u"thead") {
            inHead = !tag.closing;
        } else if (tag.name == u"tr" && !tag.closing) {
            table.rows.emplace_back();
            if (inHead) ++table.headRows;
        } else if ((tag.name == u"td" || tag.name == u"th") && !tag.closing) {
            // A cell that comes before any row tag gets a row of its own, as back() below needs
            // one to exist.
            if (table.rows.empty()) table.rows.emplace_back();
            TableCell cell;
            cell.head = tag.name == u"th";
            TextStyle style;
            style.points = table.points;
            style.bold = cell.head;
            readInline(cell.text, tag.name, style, false);
            table.rows.back().push_back(std::move(cell));
        }
    }
}

// The block is reset on every pass, so nothing of the previous one remains in it. Opening tags not
// handled below are stepped over, which lets the items of a list come out as blocks one by one.
bool MarkupReader::next(MarkupBlock& block) {
    while (at_ < html_.size()) {
        block = MarkupBlock{};
        if (!atTag()) {
            // Text between blocks: only the markup's line ends, as the
            // sections write it; anything else is a paragraph of its own.
            const QString text = readText();
            bool blank = true;
            for (const QChar c : text) blank = blank && isSpace(c);
            if (blank) continue;
            // Such loose text keeps its blanks uncollapsed and gets the default style and no
            // margins.
            block.text.push_back({text, TextStyle{}, false, false, false});
            return true;
        }
        const Tag tag = readTag();
        if (tag.closing) continue;
        TextStyle style;
        // Only h1 to h3 match, and the level less one indexes kHeadings: h2 takes entry 1.
        if (tag.name.size() == 2 && tag.name[0] == u'h' && tag.name[1] >= u'1' && tag.name[1] <= u'3') {
            const int level = tag.name[1].digitValue();
            const sheet::HeadingLook& look = sheet::kHeadings[level - 1];
            block.kind = MarkupBlock::Kind::heading;
            block.level = level;
            // Matched letter for letter, so the style must be written with exactly this spacing.
            block.pageBreakBefore = tag.attributes.contains(QLatin1StringView("page-break-before: always"));
            block.marginTop = look.marginTop;
            block.marginBottom = look.marginBottom;
            style.points = look.points;
            style.bold = true;
            readInline(block.text, tag.name, style, false);
            return true;
        }
        if (tag.name == u"p") {
            block.marginTop = sheet::kParagraphMargin;
            block.marginBottom = sheet::kParagraphMargin;
            if (hasClass(tag.attributes, QLatin1StringView("chart"))) {
                block.kind = MarkupBlock::Kind::image;
                block.marginTop = sheet::kChartMargin;
                block.marginBottom = sheet::kChartMargin;
                // Reads to the end of the paragraph and keeps only the picture's attributes; a
                // width or height that is missing or not a number becomes 0. The name is taken
                // undecoded, just as imageHtml() writes it.
                while (at_ < html_.size()) {
                    if (!atTag()) {
                        readText();
                        continue;
                    }
                    const Tag inner = readTag();
                    if (inner.name == u"p" && inner.closing) break;
                    if (inner.name == u"img") {
                        block.imageName = attribute(inner.attributes, QLatin1StringView("src"));
                        block.imageWidth = attribute(inner.attributes, QLatin1StringView("width")).toDouble();
                        block.imageHeight = attribute(inner.attributes, QLatin1StringView("height")).toDouble();
                    }
                }
                return true;
            }
            // The first matching class wins, so a paragraph that is both "note" and "decision" is
            // set as a note, not in bold.
            if (hasClass(tag.attributes, QLatin1StringView("note"))) {
                style.points = sheet::kNotePoints;
                style.color = sheet::kNoteColor;
            } else if (hasClass(tag.attributes, QLatin1StringView("verdict"))) {
                style.points = sheet::kVerdictPoints;
                style.bold = true;
                style.color = sheet::kRedColor;
            } else if (hasClass(tag.attributes, QLatin1StringView("decision"))) {
                style.bold = true;
            } else if (hasClass(tag.attributes, QLatin1StringView("error"))) {
                style.color = sheet::kRedColor;
            }
            // Unlike a nowrap line in a cell, this one is passed without breaksIfNeeded, so its
            // pieces are marked as never to be broken.
            readInline(block.text, tag.name, style, tag.attributes.contains(QLatin1StringView("nowrap")));
            return true;
        }
        if (tag.name == u"li") {
            block.kind = MarkupBlock::Kind::listItem;
            readInline(block.text, tag.name, style, false);
            return true;
        }
        if (tag.name == u"table") {
            block.kind = MarkupBlock::Kind::table;
            block.marginTop = sheet::kTableMarginTop;
            block.marginBottom = sheet::kTableMarginBottom;
            readTable(block.table, tag.attributes);
            return true;
        }
        // <ul> and the like: their content is read as blocks.
    }
    return false;
}

}  // namespace cablesel::report
