#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cablesel {

// One record of a CSV text: its fields, unquoted and trimmed of blanks, and
// the line where it starts (a quoted field may run over line ends).
struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields;

    // Every field empty: a blank line, or one of separators only.
    bool blank() const;
};

// The records of a text, one after another, as spreadsheets write them
// (RFC 4180): fields separated by one character; a field in double quotes
// may hold the separator, line ends and doubled quotes; blanks around a
// field and around its quotes are not part of it. A line ends with LF,
// CR LF or CR.
class CsvRecords {
public:
    CsvRecords(std::string_view text, char separator) : text_(text), separator_(separator) {}

    // Fills the next record and returns true, or returns false at the end.
    // Raises EngineError, naming the line, for a quote that is not closed or
    // text after a closing quote.
    bool next(CsvRecord& record);

private:
    bool atLineEnd() const;
    void skipLineEnd();
    void skipBlanks();
    bool isBlank(char c) const { return c == ' ' || (c == '\t' && separator_ != '\t'); }
    std::string quotedField();
    std::string plainField();

    std::string_view text_;
    char separator_;
    std::size_t next_ = 0;
    int line_ = 1;
};

}  // namespace cablesel
