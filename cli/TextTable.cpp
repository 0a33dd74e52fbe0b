#include "cli/TextTable.h"

#include <algorithm>
#include <utility>

namespace cablesel::cli {
namespace {

constexpr std::string_view kColumnGap = "  ";

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t shownWidth(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !isContinuationByte(c); }));
}

TextTable::TextTable(std::vector<Column> columns) : columns_(std::move(columns)) {}

void TextTable::addRow(std::vector<std::string> cells) {
    cells.resize(columns_.size());
    rows_.push_back(std::move(cells));
}

std::string TextTable::text() const {
    std::vector<std::size_t> widths(columns_.size());
    bool anyUnit = false;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        widths[c] = std::max(shownWidth(columns_[c].name), shownWidth(columns_[c].unit));
        for (const std::vector<std::string>& row : rows_) widths[c] = std::max(widths[c], shownWidth(row[c]));
        anyUnit = anyUnit || !columns_[c].unit.empty();
    }

    std::string text;
    const auto writeLine = [&](auto cellOf) {
        std::string line;
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            const std::string& cell = cellOf(c);
            const std::string padding(widths[c] - shownWidth(cell), ' ');
            if (c > 0) line += kColumnGap;
            if (columns_[c].align == Align::right) line += padding;
            line += cell;
            if (columns_[c].align == Align::left) line += padding;
        }
        line.erase(line.find_last_not_of(' ') + 1);
        text += line;
        text += '\n';
    };
    writeLine([&](std::size_t c) -> const std::string& { return columns_[c].name; });
    if (anyUnit) writeLine([&](std::size_t c) -> const std::string& { return columns_[c].unit; });
    for (const std::vector<std::string>& row : rows_)
        writeLine([&](std::size_t c) -> const std::string& { return row[c]; });
    return text;
}

}  // namespace cablesel::cli
