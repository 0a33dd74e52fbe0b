#pragma once

#include <vector>

#include <QRgb>
#include <QString>

namespace cablesel::report {

// How a piece of text is set: its size and weight, its face, its place on
// the line and its colour.
struct TextStyle {
    double points = 9;
    bool bold = false;
    bool mono = false;
    int shift = 0;  // -1 subscript, +1 superscript
    QRgb color = 0xff000000;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Text of one style. A piece that keeps its blanks (typed inputs, a line
// that may not break) is never broken between lines; one that is only kept
// on one line where it can be (a table head's line) breaks at its blanks
// when its table would not fit the page otherwise.
struct TextPiece {
    QString text;
    TextStyle style;
    bool keepWhole = false;
    bool lineBreak = false;  // a forced line end; text is empty
    bool breaksIfNeeded = false;
};

using RichText = std::vector<TextPiece>;

struct TableCell {
    RichText text;
    bool head = false;
};

enum class TableKind { grid, pairs };

struct MarkupTable {
    TableKind kind = TableKind::grid;
    double points = 9;  // the size of its text
    double paddingLeft = 2;
    double paddingRight = 2;
    double paddingVertical = 2;
    int headRows = 0;  // repeated on every page the table spans
    std::vector<std::vector<TableCell>> rows;
};

// One block of the report's text, in its order: a heading, a paragraph, a
// list item, a table or a picture.
struct MarkupBlock {
    enum class Kind { heading, paragraph, listItem, table, image };
    Kind kind = Kind::paragraph;
    int level = 0;  // of a heading
    bool pageBreakBefore = false;
    double marginTop = 0;
    double marginBottom = 0;
    RichText text;
    MarkupTable table;
    QString imageName;
    double imageWidth = 0;
    double imageHeight = 0;
};

// Reads the HTML the report's sections write (the few elements and classes
// of reportStyleSheet) block by block, so that a long report is never held
// as a whole in any other form. Markup it does not know is read as its text.
class MarkupReader {
public:
    explicit MarkupReader(const QString& html) : html_(html) {}

    // The next block; false at the end.
    bool next(MarkupBlock& block);

private:
    struct Tag {
        QString name;
        QString attributes;
        bool closing = false;
    };

    bool atTag() const;
    Tag readTag();
    QString readText();
    void readInline(RichText& text, const QString& endTag, TextStyle style, bool keepWhole,
                    bool breaksIfNeeded = false);
    void readTable(MarkupTable& table, const QString& attributes);

    const QString& html_;
    qsizetype at_ = 0;
};

}  // namespace cablesel::report
