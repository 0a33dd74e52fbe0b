#include "analysis/PoleList.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <utility>

#include "analysis/CsvRecords.h"
#include "engine/BoundedFile.h"
#include "engine/EngineError.h"
#include "engine/NumberText.h"

namespace cablesel {
namespace {

constexpr char kSeparators[] = {';', '\t', ','};

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

[[noreturn]] void refuseAt(int line, PoleColumn column, const std::string& what) {
    throw EngineError("Строка " + std::to_string(line) + ", столбец " + inQuotes(poleColumnDefinition(column).name) +
                      ": " + what);
}

// Lower case for Latin and Cyrillic letters, "ё" as "е": header names and
// the anchor's yes and no are compared this way.
std::string folded(std::string_view text) {
    std::string f(text);
    for (std::size_t i = 0; i < f.size(); ++i) {
        unsigned char& c = reinterpret_cast<unsigned char&>(f[i]);
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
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
        if (c == 0xD1 && d == 0x91) {  // ё
            c = 0xD0;
            d = 0xB5;
        }
        if (c >= 0xC0) ++i;
    }
    return f;
}

// A header name as compared: folded, without its unit.
std::string headerKey(std::string_view name) {
    std::string key = folded(name);
    for (const std::string_view unit : {", м", ",м"})
        if (key.ends_with(unit)) {
            key.resize(key.size() - unit.size());
            while (!key.empty() && key.back() == ' ') key.pop_back();
        }
    return key;
}

std::optional<PoleColumn> columnNamed(std::string_view name) {
    const std::string key = headerKey(name);
    for (const PoleColumnDefinition& c : kPoleColumns)
        if (key == headerKey(c.name) || key == headerKey(c.englishName)) return c.column;
    return std::nullopt;
}

std::string knownColumns() {
    std::string list;
    for (const PoleColumnDefinition& c : kPoleColumns) {
        if (!list.empty()) list += "; ";
        list += std::string(c.name) + " (" + std::string(c.englishName) + ")";
    }
    return list;
}

// Which column each field of the header names; none for an unnamed one.
struct Header {
    int line = 0;
    char separator = ';';
    std::vector<std::optional<PoleColumn>> columns;
    std::array<std::optional<std::size_t>, kPoleColumns.size()> fieldOf{};
};

// The first record that is not blank, or none.
bool firstRecord(CsvRecords& records, CsvRecord& record) {
    while (records.next(record))
        if (!record.blank()) return true;
    return false;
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

HeaderSplit splitHeader(std::string_view text, char separator) {
    HeaderSplit split;
    split.separator = separator;
    try {
        CsvRecords records(text, separator);
        if (!firstRecord(records, split.record)) throw EngineError("В файле нет строки заголовка");
    } catch (const EngineError& error) {
        split.error = error.message();
        return split;
    }
    for (const std::string& name : split.record.fields) {
        if (name.empty()) continue;
        if (columnNamed(name))
            ++split.known;
        else if (!split.unknown)
            split.unknown = name;
    }
    return split;
}

// The separator that splits the header into known names, tried in the order
// ";", TAB, ",": a name may hold a comma ("Пролёт, м").
Header readHeader(std::string_view text) {
    std::optional<HeaderSplit> best;
    for (const char separator : kSeparators) {
        HeaderSplit split = splitHeader(text, separator);
        const bool fits = !split.error && split.record.fields.size() > 1 && !split.unknown;
        if (fits || !best || split.known > best->known) best = std::move(split);
        if (fits) break;
    }
    if (best->error) throw EngineError(*best->error);
    const int line = best->record.line;
    if (best->known == 0 && best->record.fields.size() == 1)
        throw EngineError("Строка " + std::to_string(line) +
                          ": не удалось определить разделитель полей: названия столбцов разделяют \";\", \",\" или "
                          "табуляция");
    if (best->unknown)
        throw EngineError("Строка " + std::to_string(line) + ": неизвестный столбец " + inQuotes(*best->unknown) +
                          "; известны: " + knownColumns());

    Header header;
    header.line = line;
    header.separator = best->separator;
    for (std::size_t i = 0; i < best->record.fields.size(); ++i) {
        const std::string& name = best->record.fields[i];
        const std::optional<PoleColumn> column = name.empty() ? std::nullopt : columnNamed(name);
        header.columns.push_back(column);
        if (!column) continue;
        std::optional<std::size_t>& field = header.fieldOf[static_cast<std::size_t>(*column)];
        if (field)
            throw EngineError("Строка " + std::to_string(line) + ": столбец " +
                              inQuotes(poleColumnDefinition(*column).name) + " указан дважды");
        field = i;
    }
    for (const PoleColumnDefinition& c : kPoleColumns)
        if (c.required && !header.fieldOf[static_cast<std::size_t>(c.column)])
            throw EngineError("Строка " + std::to_string(line) + ": нет столбца " + inQuotes(c.name) + " (" +
                              std::string(c.englishName) + ")");
    return header;
}

// The text of a column in a record; empty where the record ends before it.
std::string_view fieldText(const Header& header, const CsvRecord& record, PoleColumn column) {
    const std::optional<std::size_t> field = header.fieldOf[static_cast<std::size_t>(column)];
    if (!field || *field >= record.fields.size()) return {};
    return record.fields[*field];
}

double numberIn(std::string_view text, int line, PoleColumn column) {
    std::optional<long double> value = parseDecimalNumber(text, ".");
    if (!value) value = parseDecimalNumber(text, ",");
    if (!value) refuseAt(line, column, inQuotes(text) + " не является числом");
    const double stored = static_cast<double>(*value);
    if (std::isinf(stored)) refuseAt(line, column, "число " + inQuotes(text) + " слишком велико");
    return stored;
}

std::optional<double> optionalNumberIn(std::string_view text, int line, PoleColumn column) {
    if (text.empty()) return std::nullopt;
    return numberIn(text, line, column);
}

bool anchorIn(std::string_view text, int line) {
    const std::string answer = folded(text);
    if (answer.empty() || answer == "нет" || answer == "0" || answer == "no") return false;
    if (answer == "да" || answer == "1" || answer == "yes") return true;
    refuseAt(line, PoleColumn::anchor, inQuotes(text) + " — ожидается \"да\" или \"нет\" (1 или 0)");
}

// The texts of the span after a pole, read once the next pole shows that
// there is one.
struct SpanTexts {
    std::string span;
    std::string groundRise;
    std::string clearance;
};

void readSpanAfter(Pole& pole, const SpanTexts& texts) {
    pole.span = optionalNumberIn(texts.span, pole.line, PoleColumn::span);
    pole.groundRise = optionalNumberIn(texts.groundRise, pole.line, PoleColumn::groundRise).value_or(0);
    pole.clearance = optionalNumberIn(texts.clearance, pole.line, PoleColumn::clearance);
}

void checkPole(const Pole& pole, bool last) {
    if (!last && !pole.span) refuseAt(pole.line, PoleColumn::span, "нет пролёта до следующей опоры");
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

void refuseFile(const std::filesystem::path& file, FileFault fault, int code) {
    const std::string name = inQuotes(file.string());
    switch (fault) {
        case FileFault::directory: throw EngineError("Список опор " + name + " — это папка, а не файл");
        case FileFault::notRegular: throw EngineError("Список опор " + name + " не является обычным файлом");
        case FileFault::tooLarge:
            throw EngineError("Список опор " + name + " слишком велик: допустимо не более " +
                              std::to_string(kMaxPoleListBytes) + " байт");
        case FileFault::cannotOpen:
        case FileFault::cannotRead: break;
    }
    if (code == ENOENT) throw EngineError("Список опор " + name + " не найден");
    if (code == EACCES || code == EPERM) throw EngineError("Нет доступа к списку опор " + name);
    if (code == EISDIR) throw EngineError("Список опор " + name + " — это папка, а не файл");
    throw EngineError("Не удалось прочитать список опор " + name + ": ошибка ввода-вывода " + std::to_string(code));
}

}  // namespace

const PoleColumnDefinition& poleColumnDefinition(PoleColumn column) {
    return kPoleColumns.at(static_cast<std::size_t>(column));
}

PoleList parsePoleList(std::string_view bytes) {
    DecodedText decoded = decodeText(bytes, kMaxPoleListLineBytes);
    const Header header = readHeader(decoded.text);

    PoleList list;
    list.encoding = decoded.encoding;
    list.separator = header.separator;
    CsvRecords records(decoded.text, header.separator);
    CsvRecord record;
    firstRecord(records, record);  // the header
    SpanTexts pending;
    while (records.next(record)) {
        if (record.blank()) continue;
        for (std::size_t i = header.columns.size(); i < record.fields.size(); ++i)
            if (!record.fields[i].empty())
                throw EngineError("Строка " + std::to_string(record.line) + ": лишнее поле " +
                                  inQuotes(record.fields[i]) + " за последним столбцом заголовка");
        if (!list.poles.empty()) {
            readSpanAfter(list.poles.back(), pending);
            checkPole(list.poles.back(), false);
        }
        if (list.poles.size() == kMaxPoles) refuseTooManyPoles();

        Pole pole;
        pole.line = record.line;
        pole.name = fieldText(header, record, PoleColumn::pole);
        if (pole.name.empty()) refuseAt(pole.line, PoleColumn::pole, "нет имени опоры");
        const std::string_view height = fieldText(header, record, PoleColumn::height);
        if (height.empty()) refuseAt(pole.line, PoleColumn::height, "нет высоты подвеса");
        pole.height = numberIn(height, pole.line, PoleColumn::height);
        pole.anchor = anchorIn(fieldText(header, record, PoleColumn::anchor), pole.line);
        pending = {std::string(fieldText(header, record, PoleColumn::span)),
                   std::string(fieldText(header, record, PoleColumn::groundRise)),
                   std::string(fieldText(header, record, PoleColumn::clearance))};
        list.poles.push_back(std::move(pole));
    }
    checkPoleCount(list.poles.size());
    checkPole(list.poles.back(), true);
    list.poles.front().anchor = true;
    list.poles.back().anchor = true;
    return list;
}

PoleList readPoleList(const std::filesystem::path& file) {
    BoundedFile bytes(file, kMaxPoleListBytes, [&](FileFault fault, int code) { refuseFile(file, fault, code); });
    return parsePoleList(bytes.readAll());
}

void checkPoleList(const PoleList& list) {
    checkPoleCount(list.poles.size());
    for (std::size_t i = 0; i < list.poles.size(); ++i) checkPole(list.poles[i], i + 1 == list.poles.size());
}

}  // namespace cablesel
