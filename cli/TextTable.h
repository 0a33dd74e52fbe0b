#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Quantities.h"

namespace cablesel::cli {

// Rows of texts in aligned columns, for a terminal: each column as wide as
// its widest cell in characters shown (a letter of UTF-8 Cyrillic takes two
// bytes and one place), two blanks between columns, no blanks at the end of
// a line. The header has the column names, broken over lines as the
// windows break theirs and standing on their units; a table without units
// has no line of units.
class TextTable {
public:
    enum class Align { left, right };

    struct Column {
        std::string name;
        std::string unit;
        Align align = Align::right;
    };

    explicit TextTable(std::vector<Column> columns);

    // A quantity's column: its name over its unit.
    static Column column(const Quantity& quantity, Align align = Align::right);

    // One cell per column; an empty cell shows nothing.
    void addRow(std::vector<std::string> cells);

    std::string text() const;

private:
    std::vector<Column> columns_;
    std::vector<std::vector<std::string>> rows_;
};

// The places a UTF-8 text takes on a terminal: one per character.
std::size_t shownWidth(std::string_view text);

}  // namespace cablesel::cli
