/*
 * Turns the bytes of a pole list into checked poles, stopping at the first fault with its line
 * and, where one is to blame, its column. parsePoleList decodes the text, finds the header, then
 * reads the records again with the separator found. Span, ground rise and clearance in a row
 * describe the stretch to the next pole, so they wait as text until another pole follows.
 * checkPoleList applies the same count and value checks to a list that is already built.
 */
#include "analysis/PoleList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/CsvHeader.h"
#include "analysis/CsvRecords.h"
#include "analysis/TextFile.h"
#include "engine/EngineError.h"
#include "engine/NumberText.h"

namespace cablesel {
namespace {

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Does not return, which lets callers use a value right after the test that refuses its absence.
[[noreturn]] void refuseAt(int line, PoleColumn column, const std::string& what) {
    throw EngineError("Строка " + std::to_string(line) + ", столбец " + inQuotes(poleColumnDefinition(column).name) +
                      ": " + what);
}

// The pole columns as the header reader sees them, in PoleColumn order.
constexpr auto kPoleCsvColumns = [] {
    std::array<CsvColumn, kPoleColumns.size()> columns{};
    for (std::size_t i = 0; i < kPoleColumns.size(); ++i)
        columns[i] = {kPoleColumns[i].name, kPoleColumns[i].englishName, kPoleColumns[i].required};
    return columns;
}();

// The enumerator serves as the index into the header's table, so kPoleCsvColumns must keep the
// order of PoleColumn.
std::string_view fieldText(const CsvHeader& header, const CsvRecord& record, PoleColumn column) {
    return header.text(record, static_cast<std::size_t>(column));
}

double numberIn(std::string_view text, int line, PoleColumn column) {
    std::optional<long double> value = parseDecimalNumber(text, ".");
    if (!value) value = parseDecimalNumber(text, ",");
    if (!value) refuseAt(line, column, inQuotes(text) + " не является числом");
    // The number is parsed as a long double, and one too large for a double becomes infinite in
    // this cast; that is why the size is tested after it.
    const double stored = static_cast<double>(*value);
    if (std::isinf(stored)) refuseAt(line, column, "число " + inQuotes(text) + " слишком велико");
    return stored;
}

std::optional<double> optionalNumberIn(std::string_view text, int line, PoleColumn column) {
    if (text.empty()) return std::nullopt;
    return numberIn(text, line, column);
}

bool anchorIn(std::string_view text, int line) {
    // Folding lets "ДА" and "Yes" through. An empty field means no, so the column may be left out
    // or left unfilled.
    const std::string answer = foldedText(text);
    if (answer.empty() || answer == "нет" || answer == "0" || answer == "no") return false;
    if (answer == "да" || answer == "1" || answer == "yes") return true;
    refuseAt(line, PoleColumn::anchor, inQuotes(text) + " — ожидается \"да\" или \"нет\" (1 или 0)");
}

// The texts of the span after a pole, read once the next pole shows that
// there is one.
struct SpanTexts {
    // Copies, not views: reading the next record clears the fields that views would point into.
    std::string span;
    std::string groundRise;
    std::string clearance;
};

// A ground rise not given counts as 0, while a missing span or clearance stays absent. Errors name
// the line of the pole the span starts from, though the reader is already on the next one.
void readSpanAfter(Pole& pole, const SpanTexts& texts) {
    pole.span = optionalNumberIn(texts.span, pole.line, PoleColumn::span);
    pole.groundRise = optionalNumberIn(texts.groundRise, pole.line, PoleColumn::groundRise).value_or(0);
    pole.clearance = optionalNumberIn(texts.clearance, pole.line, PoleColumn::clearance);
}

void checkPole(const Pole& pole, bool last) {
    if (!last && !pole.span) refuseAt(pole.line, PoleColumn::span, "нет пролёта до следующей опоры");
    // The span is known to be present here, as the line before refuses a missing one. Writing the
    // test as !(x > 0) refuses NaN along with zero and negative values.
    if (!last && !(*pole.span > 0)) refuseAt(pole.line, PoleColumn::span, "пролёт должен быть больше 0 м");
    if (!(pole.height > 0)) refuseAt(pole.line, PoleColumn::height, "высота подвеса должна быть больше 0 м");
    if (!last && pole.clearance && !(*pole.clearance > 0))
        refuseAt(pole.line, PoleColumn::clearance, "габарит должен быть больше 0 м");
}

[[noreturn]] void refuseTooManyPoles() {
    throw EngineError("В списке опор больше " + std::to_string(kMaxPoles) + " опор");
}

void checkPoleCount(std::size_t count) {
    if (count < 2) throw EngineError("В списке опор меньше двух опор: нужен хотя бы один пролёт");
    if (count > kMaxPoles) refuseTooManyPoles();
}

}  // namespace

const PoleColumnDefinition& poleColumnDefinition(PoleColumn column) {
    return kPoleColumns.at(static_cast<std::size_t>(column));
}

PoleList parsePoleList(std::string_view bytes) {
    // header holds no part of this text, but the reader below works on a view of it, so decoded
    // has to live until the loop ends.
    DecodedText decoded = decodeText(bytes, kMaxPoleListLineBytes);
    const CsvHeader header = readCsvHeader(decoded.text, kPoleCsvColumns);

    PoleList list;
    list.encoding = decoded.encoding;
    list.separator = header.separator;
    CsvRecords records(decoded.text, header.separator);
    CsvRecord record;
    firstCsvRecord(records, record);  // the header
    SpanTexts pending;
    while (records.next(record)) {
        if (record.blank()) continue;
        // Extra fields are allowed while they are empty, as trailing separators make them: under a
        // header of three fields "1;2;3;;" passes and "1;2;3;x" is refused.
        for (std::size_t i = header.fieldCount; i < record.fields.size(); ++i)
            if (!record.fields[i].empty())
                throw EngineError("Строка " + std::to_string(record.line) + ": лишнее поле " +
                                  inQuotes(record.fields[i]) + " за последним столбцом заголовка");
        // This row proves that the previous pole has a span after it, so that pole can now be
        // completed and checked.
        if (!list.poles.empty()) {
            readSpanAfter(list.poles.back(), pending);
            checkPole(list.poles.back(), false);
        }
        // Tested before adding, so the list does not grow past the limit and an overlong text is
        // given up early.
        if (list.poles.size() == kMaxPoles) refuseTooManyPoles();

        Pole pole;
        pole.line = record.line;
        pole.name = fieldText(header, record, PoleColumn::pole);
        if (pole.name.empty()) refuseAt(pole.line, PoleColumn::pole, "нет имени опоры");
        const std::string_view height = fieldText(header, record, PoleColumn::height);
        if (height.empty()) refuseAt(pole.line, PoleColumn::height, "нет высоты подвеса");
        pole.height = numberIn(height, pole.line, PoleColumn::height);
        pole.anchor = anchorIn(fieldText(header, record, PoleColumn::anchor), pole.line);
        // Replaced only after the previous pole has taken its texts above.
        pending = {std::string(fieldText(header, record, PoleColumn::span)),
                   std::string(fieldText(header, record, PoleColumn::groundRise)),
                   std::string(fieldText(header, record, PoleColumn::clearance))};
        list.poles.push_back(std::move(pole));
    }
    // The count comes first, because back() and front() need a list that is not empty.
    checkPoleCount(list.poles.size());
    // The texts still pending are dropped: no span follows the last pole, so what its row says of
    // one is not even parsed.
    checkPole(list.poles.back(), true);
    // The line ends at its first and last poles, so both become anchors whatever their rows say.
    list.poles.front().anchor = true;
    list.poles.back().anchor = true;
    return list;
}

PoleList readPoleList(const std::filesystem::path& file) {
    return parsePoleList(readTextFile(file, kMaxPoleListBytes, {"Список опор", "списку опор", "список опор"}));
}

void checkPoleList(const PoleList& list) {
    checkPoleCount(list.poles.size());
    // Only the final pole is excused from having a span.
    for (std::size_t i = 0; i < list.poles.size(); ++i) checkPole(list.poles[i], i + 1 == list.poles.size());
}

}  // namespace cablesel
