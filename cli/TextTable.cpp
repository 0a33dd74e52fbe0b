/*
 * Lays out text cells as aligned columns. The columns are fixed at construction and rows are
 * collected by addRow; text() then measures everything before it writes anything, because a
 * column's width depends on its last row as much as on its header. Widths are counted in
 * characters, not bytes, so that Cyrillic lines up.
 */
#include "cli/TextTable.h"

#include <algorithm>
#include <utility>

namespace cablesel::cli {
namespace {

constexpr std::string_view kColumnGap = "  ";

// UTF-8 continuation bytes have 10 as their top bits. Of the two bytes of "м", D0 BC, only BC
// matches, so the letter counts once.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t shownWidth(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !isContinuationByte(c); }));
}

TextTable::TextTable(std::vector<Column> columns) : columns_(std::move(columns)) {}

TextTable::Column TextTable::column(const Quantity& quantity, Align align) {
    return {std::string(quantity.name), std::string(quantity.unit), align};
}

void TextTable::addRow(std::vector<std::string> cells) {
    // Fills a short row with empty cells and cuts surplus ones, so text() can index a row by any
    // column.
    cells.resize(columns_.size());
    rows_.push_back(std::move(cells));
}

std::string TextTable::text() const {
    std::vector<std::vector<std::string>> names(columns_.size());
    std::size_t nameLines = 0;
    std::vector<std::size_t> widths(columns_.size());
    bool anyUnit = false;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        names[c] = wrappedHeader(columns_[c].name, kHeaderLineWidth);
        nameLines = std::max(nameLines, names[c].size());
        widths[c] = shownWidth(columns_[c].unit);
        for (const std::string& line : names[c]) widths[c] = std::max(widths[c], shownWidth(line));
        for (const std::vector<std::string>& row : rows_) widths[c] = std::max(widths[c], shownWidth(row[c]));
        anyUnit = anyUnit || !columns_[c].unit.empty();
    }

    std::string text;
    const auto writeLine = [&](auto cellOf) {
        std::string line;
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            const std::string& cell = cellOf(c);
            // The unsigned subtraction can't wrap: the width is the maximum over the header lines,
            // the unit and the cells of this column.
            const std::string padding(widths[c] - shownWidth(cell), ' ');
            if (c > 0) line += kColumnGap;
            if (columns_[c].align == Align::right) line += padding;
            line += cell;
            if (columns_[c].align == Align::left) line += padding;
        }
        // For a line of blanks alone the search gives npos, and npos + 1 is 0, so the whole line
        // is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line;
        text += '\n';
    };
    // Names stand on their units: a shorter one is pushed down.
    const std::string none;
    for (std::size_t l = 0; l < nameLines; ++l)
        writeLine([&](std::size_t c) -> const std::string& {
            const std::size_t skipped = nameLines - names[c].size();
            return l < skipped ? none : names[c][l - skipped];
        });
    if (anyUnit) writeLine([&](std::size_t c) -> const std::string& { return columns_[c].unit; });
    for (const std::vector<std::string>& row : rows_)
        writeLine([&](std::size_t c) -> const std::string& { return row[c]; });
    return text;
}

}  // namespace cablesel::cli
