#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/TextEncoding.h"

namespace cablesel {

// The columns of a pole list, as a designer exports it from a spreadsheet.
enum class PoleColumn { pole, span, height, anchor, groundRise, clearance };

struct PoleColumnDefinition {
    PoleColumn column;
    std::string_view name;         // as messages and the documentation name it
    std::string_view englishName;  // the other name a header may use
    bool required;
};

// A header may name a column by either name, in any letter case, with "ё"
// written as "е", and without the unit (", м").
inline constexpr auto kPoleColumns = std::to_array<PoleColumnDefinition>({
    {PoleColumn::pole, "Опора", "pole", true},
    {PoleColumn::span, "Пролёт, м", "span", true},
    {PoleColumn::height, "Высота подвеса, м", "height", true},
    {PoleColumn::anchor, "Анкерная", "anchor", false},
    {PoleColumn::groundRise, "Превышение земли, м", "ground-rise", false},
    {PoleColumn::clearance, "Габарит, м", "clearance", false},
});

const PoleColumnDefinition& poleColumnDefinition(PoleColumn column);

// Far above a line of 10,000 poles (about 0.5 MiB), and still read at once.
inline constexpr std::size_t kMaxPoleListBytes = std::size_t{16} * 1024 * 1024;
inline constexpr std::size_t kMaxPoleListLineBytes = std::size_t{64} * 1024;
inline constexpr std::size_t kMaxPoles = 100'000;

// One pole, with the span that follows it. The span, the ground rise and the
// clearance describe the span to the next pole: the last pole has none.
struct Pole {
    int line = 0;                     // of the file, where its record starts
    std::string name;                 // UTF-8
    std::optional<double> span;       // m, to the next pole
    double height = 0;                // m, suspension height
    bool anchor = false;              // the reader marks the first and the last pole
    double groundRise = 0;            // m, ground at mid-span of the span after it above the poles' feet
    std::optional<double> clearance;  // m, required under the span after it; none: the route's
};

struct PoleList {
    std::vector<Pole> poles;
    TextEncoding encoding = TextEncoding::utf8;
    char separator = ';';
};

// Reads the bytes of a pole list: UTF-8 or Windows-1251, fields separated by
// ";", "," or TAB (the one that splits the header into known column names),
// numbers with a decimal comma or point. Raises EngineError with the line and
// the column for anything it cannot use. On the last pole the columns of the
// span after it are not read.
PoleList parsePoleList(std::string_view bytes);

// Reads the file; refuses what is not a regular file and a file larger than
// kMaxPoleListBytes.
PoleList readPoleList(const std::filesystem::path& file);

// Refuses a list that does not make a line, naming the line and the column:
// fewer than two poles (or more than kMaxPoles), a span that is missing or
// not above 0 before the last pole, a height or a clearance not above 0.
void checkPoleList(const PoleList& list);

}  // namespace cablesel
