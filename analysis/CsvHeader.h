#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/CsvRecords.h"

namespace cablesel {

// A column a spreadsheet's header may name.
struct CsvColumn {
    std::string_view name;         // as messages and the documentation name it, with its unit: "Пролёт, м"
    std::string_view englishName;  // the other name a header may use
    bool required = false;
};

// The header of a CSV text: where it is, the separator that splits it into
// known column names, and the field of each column.
struct CsvHeader {
    int line = 0;
    char separator = ';';
    std::size_t fieldCount = 0;
    std::vector<std::optional<std::size_t>> fieldOf;  // per column of the table

    // The text of a column in a record; empty where the record ends before
    // it or the header does not name it.
    std::string_view text(const CsvRecord& record, std::size_t column) const;
};

// Lower case for Latin and Cyrillic letters, "ё" as "е": header names and
// yes and no answers are compared this way.
std::string foldedText(std::string_view text);

// The first record that is not blank; false at the end of the text.
bool firstCsvRecord(CsvRecords& records, CsvRecord& record);

// Reads the header, the text's first record that is not blank, with the
// separator (";", TAB or ",", in that order) that splits it into known names.
// A header names a column by either name, in any letter case, with "ё"
// written as "е", and with or without the column's unit. Raises EngineError
// naming the line for an unknown or doubled name or a required column that
// is missing.
CsvHeader readCsvHeader(std::string_view text, std::span<const CsvColumn> columns);

// A number with a decimal comma or point; nullopt for a text that is not
// one, or too large for a double.
std::optional<double> csvNumber(std::string_view text);

}  // namespace cablesel
