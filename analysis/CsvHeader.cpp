/*
 * Finds the header of a CSV text by splitting it with each candidate separator and scoring how
 * many field names are known columns. readCsvHeader compares the splits made by splitHeader, keeps
 * one, and turns it into a map from the caller's columns to field positions, or into an
 * EngineError. Names are compared after folding, so letter case, "ё" and a trailing unit do not
 * matter. The result holds the separator but no reading position, so a caller reads the text again
 * from its start and passes over the header itself.
 */
#include "analysis/CsvHeader.h"

#include <utility>

#include "engine/EngineError.h"
#include "engine/NumberText.h"

namespace cablesel {
namespace {

constexpr char kSeparators[] = {';', '\t', ','};

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The name without its unit (the text after the last ", "), and the unit.
std::pair<std::string_view, std::string_view> nameAndUnit(std::string_view name) {
    // The last ", " decides, so a name may hold an earlier comma. "Пролёт, м" gives "Пролёт" and
    // "м"; a name without ", " has an empty unit.
    const std::size_t comma = name.rfind(", ");
    if (comma == std::string_view::npos) return {name, {}};
    return {name.substr(0, comma), name.substr(comma + 2)};
}

void trimEnd(std::string& text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
}

// Tries the header name with its unit cut off, then compares it with both names of the column.
// "ПРОЛЁТ , М" folds to "пролет , м", loses "м", the blank, the comma and the next blank, and
// matches as "пролет".
bool names(const CsvColumn& column, std::string_view headerName) {
    const auto [bare, unit] = nameAndUnit(column.name);
    std::string key = foldedText(headerName);
    if (!unit.empty()) {
        const std::string foldedUnit = foldedText(unit);
        if (key.ends_with(foldedUnit)) {
            std::string rest = key.substr(0, key.size() - foldedUnit.size());
            trimEnd(rest);
            // The comma is required: without it the ending is part of the word, as the "м" of
            // "объём" is, and the key stays whole.
            if (rest.ends_with(',')) {
                rest.pop_back();
                trimEnd(rest);
                key = std::move(rest);
            }
        }
    }
    return key == foldedText(bare) || key == foldedText(column.englishName);
}

// The first match wins, so of two columns sharing a name the later one could not be reached by it.
std::optional<std::size_t> columnNamed(std::span<const CsvColumn> columns, std::string_view name) {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (names(columns[i], name)) return i;
    return std::nullopt;
}

std::string knownColumns(std::span<const CsvColumn> columns) {
    std::string list;
    for (const CsvColumn& c : columns) {
        if (!list.empty()) list += "; ";
        list += std::string(c.name) + " (" + std::string(c.englishName) + ")";
    }
    return list;
}

// How well a separator splits the header: the number of known names, and
// the first name that is not known.
struct HeaderSplit {
    char separator = ';';
    CsvRecord record;
    std::size_t known = 0;
    std::optional<std::string> unknown;
    std::optional<std::string> error;  // of the quoting
};

HeaderSplit splitHeader(std::string_view text, char separator, std::span<const CsvColumn> columns) {
    HeaderSplit split;
    split.separator = separator;
    try {
        CsvRecords records(text, separator);
        if (!firstCsvRecord(records, split.record)) throw EngineError("В файле нет строки заголовка");
    } catch (const EngineError& error) {
        // Kept, not thrown, because another separator may still read the line: `"a","b"` fails
        // with ";" as text after a closing quote, but splits with ",".
        split.error = error.message();
        return split;
    }
    for (const std::string& name : split.record.fields) {
        // A nameless field, such as a trailing separator leaves, counts neither for nor against
        // the split.
        if (name.empty()) continue;
        if (columnNamed(columns, name))
            ++split.known;
        else if (!split.unknown)
            split.unknown = name;
    }
    return split;
}

}  // namespace

std::string_view CsvHeader::text(const CsvRecord& record, std::size_t column) const {
    // A column index beyond the table makes at() throw. The returned view points into the record,
    // so it ends when the record is filled again.
    const std::optional<std::size_t> field = fieldOf.at(column);
    if (!field || *field >= record.fields.size()) return {};
    return record.fields[*field];
}

// Works on UTF-8 bytes in place. Each Cyrillic letter is replaced by another of two bytes, so the
// length does not change.
std::string foldedText(std::string_view text) {
    std::string f(text);
    for (std::size_t i = 0; i < f.size(); ++i) {
        unsigned char& c = reinterpret_cast<unsigned char&>(f[i]);
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        // The last byte has no partner, and the pair cases below would read past the text.
        if (i + 1 == f.size()) continue;
        unsigned char& d = reinterpret_cast<unsigned char&>(f[i + 1]);
        if (c == 0xD0 && d >= 0x80 && d <= 0x8F) {  // Ѐ to Џ
            c = 0xD1;
            d += 0x10;
        } else if (c == 0xD0 && d >= 0x90 && d <= 0x9F) {  // А to П
            d += 0x20;
        } else if (c == 0xD0 && d >= 0xA0 && d <= 0xAF) {  // Р to Я
            c = 0xD1;
            d -= 0x20;
        }
        // Tested after the case change, not as another branch of it, so that "Ё" goes all the way:
        // D0 81 becomes D1 91, then D0 B5, which is "е".
        if (c == 0xD1 && d == 0x91) {  // ё
            c = 0xD0;
            d = 0xB5;
        }
        if (c >= 0xC0) ++i;
    }
    return f;
}

bool firstCsvRecord(CsvRecords& records, CsvRecord& record) {
    while (records.next(record))
        if (!record.blank()) return true;
    return false;
}

// A name may hold a comma ("Пролёт, м"), so ";" and TAB are tried first.
CsvHeader readCsvHeader(std::string_view text, std::span<const CsvColumn> columns) {
    std::optional<HeaderSplit> best;
    for (const char separator : kSeparators) {
        HeaderSplit split = splitHeader(text, separator, columns);
        // One field is not accepted as a fit, since a wrong separator also leaves the line whole.
        // A header of a single known column still gets through, as the best split after the loop.
        const bool fits = !split.error && split.record.fields.size() > 1 && !split.unknown;
        // A fit replaces whatever was kept; otherwise more known names win and a tie stays with
        // the earlier separator. A split with an error has no known names, so its error survives
        // only if it came first and no other split knew a name.
        if (fits || !best || split.known > best->known) best = std::move(split);
        if (fits) break;
    }
    if (best->error) throw EngineError(*best->error);
    const int line = best->record.line;
    // Comes before the unknown-name check, which would otherwise quote the whole line as one
    // column.
    if (best->known == 0 && best->record.fields.size() == 1)
        throw EngineError("Строка " + std::to_string(line) +
                          ": не удалось определить разделитель полей: названия столбцов разделяют \";\", \",\" или "
                          "табуляция");
    if (best->unknown)
        throw EngineError("Строка " + std::to_string(line) + ": неизвестный столбец " + inQuotes(*best->unknown) +
                          "; известны: " + knownColumns(columns));

    CsvHeader header;
    header.line = line;
    header.separator = best->separator;
    header.fieldCount = best->record.fields.size();
    header.fieldOf.resize(columns.size());
    for (std::size_t i = 0; i < best->record.fields.size(); ++i) {
        const std::string& name = best->record.fields[i];
        const std::optional<std::size_t> column = name.empty() ? std::nullopt : columnNamed(columns, name);
        if (!column) continue;
        // Both names of a column lead to the same slot, so "Пролёт, м" beside "пролет" is refused
        // as doubled too.
        std::optional<std::size_t>& field = header.fieldOf[*column];
        if (field)
            throw EngineError("Строка " + std::to_string(line) + ": столбец " + inQuotes(columns[*column].name) +
                              " указан дважды");
        field = i;
    }
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].required && !header.fieldOf[c])
            throw EngineError("Строка " + std::to_string(line) + ": нет столбца " + inQuotes(columns[c].name) + " (" +
                              std::string(columns[c].englishName) + ")");
    return header;
}

std::optional<double> csvNumber(std::string_view text) {
    double stored = 0;
    try {
        // The point is tried first, then the comma.
        if (parseStoredDecimal(text, ".", stored) || parseStoredDecimal(text, ",", stored)) return stored;
    } catch (const EngineError&) {  // beyond a double
    }
    return std::nullopt;
}

}  // namespace cablesel
