/*
 * Cuts a text into records in one forward pass. next reads field after field through quotedField
 * or plainField; each stops on a separator, a line end or the end of the text, and next depends on
 * that to choose its following step. The position and the line number are shared by all the
 * methods and only grow.
 */
#include "analysis/CsvRecords.h"

#include <algorithm>

#include "engine/EngineError.h"

namespace cablesel {

bool CsvRecord::blank() const {
    return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return f.empty(); });
}

bool CsvRecords::atLineEnd() const { return next_ == text_.size() || text_[next_] == '\n' || text_[next_] == '\r'; }

void CsvRecords::skipLineEnd() {
    if (next_ == text_.size()) return;
    // CR LF is passed as one line end; otherwise line_ would rise by two.
    if (text_[next_] == '\r' && next_ + 1 < text_.size() && text_[next_ + 1] == '\n') ++next_;
    ++next_;
    ++line_;
}

void CsvRecords::skipBlanks() {
    while (next_ < text_.size() && isBlank(text_[next_])) ++next_;
}

bool CsvRecords::next(CsvRecord& record) {
    record.fields.clear();
    // A line end at the very end of the text therefore starts no further record.
    if (next_ == text_.size()) return false;
    record.line = line_;
    for (;;) {
        skipBlanks();
        const bool quoted = next_ < text_.size() && text_[next_] == '"';
        record.fields.push_back(quoted ? quotedField() : plainField());
        if (atLineEnd()) break;
        // After a separator a field always follows, perhaps an empty one: "a;" gives "a" and "".
        ++next_;  // the separator
    }
    skipLineEnd();
    return true;
}

std::string CsvRecords::quotedField() {
    // line_ moves on inside a field of several lines, so the opening line is kept for the message.
    const int opened = line_;
    ++next_;
    std::string field;
    for (;;) {
        if (next_ == text_.size()) throw EngineError("Строка " + std::to_string(opened) + ": кавычка не закрыта");
        const char c = text_[next_];
        if (c == '"') {
            if (next_ + 1 < text_.size() && text_[next_ + 1] == '"') {
                field += '"';
                next_ += 2;
                continue;
            }
            ++next_;
            break;
        }
        if (c == '\n' || c == '\r') {
            const std::size_t start = next_;
            skipLineEnd();
            // The line end goes into the field as written, CR LF included.
            field.append(text_.substr(start, next_ - start));
            continue;
        }
        field += c;
        ++next_;
    }
    skipBlanks();
    if (!atLineEnd() && text_[next_] != separator_)
        throw EngineError("Строка " + std::to_string(line_) +
                          ": после закрывающей кавычки ожидается разделитель полей");
    return field;
}

std::string CsvRecords::plainField() {
    const std::size_t start = next_;
    while (!atLineEnd() && text_[next_] != separator_) ++next_;
    // Only the copy is trimmed; next_ stays on the separator or line end.
    std::size_t end = next_;
    while (end > start && isBlank(text_[end - 1])) --end;
    return std::string(text_.substr(start, end - start));
}

}  // namespace cablesel
