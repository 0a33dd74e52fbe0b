#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cablesel {

// A quantity the analyses show, named once: the windows' tables, the
// command line's text, the CSV files and the report all take its name,
// unit and decimals from here, so that one quantity never reads two ways.
// The main window's own captions (ResultField.h) stay as they are.
struct Quantity {
    std::string_view name;     // as a calculation note writes it
    std::string_view unit;     // empty for a text or a count
    std::string_view jsonKey;  // the command line's JSON key; empty where it has none
    std::string_view symbol;   // the letter of the report's and the manual's formulas ("T"); empty if none
    std::string_view index;    // the letter's subscript ("оп"); empty where none; H₁ is load case 1's
    int decimals;              // shown cut to this many, always all of them; kAsGiven: as given
};

// A value the user or the catalogue gives (a rating, a temperature of the
// stringing range) is shown as given, with no trailing zeros.
inline constexpr int kAsGiven = -1;

namespace quantities {
// Catalogue values.
inline constexpr Quantity rating{"Номинал", "кН", "rating", "T", "ном", kAsGiven};
inline constexpr Quantity permissibleLoad{"Допустимая нагрузка", "кН", "maxPermissibleLoad", "T", "доп", 2};
inline constexpr Quantity diameter{"Диаметр", "мм", "diameter", "d", "", 1};
inline constexpr Quantity massPerKm{"Масса", "кг/км", "massPerKm", "m", "", 1};
inline constexpr Quantity catalogueLine{"Строка", "", "", "", "", kAsGiven};

// Each rating of the group.
// The values the main window shows too are named as it names them.
inline constexpr Quantity maxTension{"Максимальная растягивающая нагрузка", "кН", "maxTension", "H", "1", 2};
inline constexpr Quantity designTension{"Расчётное натяжение", "кН", "designTension", "T", "р", 2};
inline constexpr Quantity utilisation{"Загрузка", "%", "utilisationPercent", "η", "", 1};
inline constexpr Quantity supportTension{"Натяжение у опор", "кН", "supportTension", "T", "оп", 2};
inline constexpr Quantity supportUtilisation{"Загрузка у опор", "%", "supportUtilisationPercent", "η", "оп", 1};
inline constexpr Quantity longTermLoad{
    "Длительно допустимая растягивающая нагрузка", "кН", "longTermLoad", "T", "дл", 2};
inline constexpr Quantity plus5Tension{"Растягивающая нагрузка при +5 °C", "кН", "plus5Tension", "H", "2", 2};
inline constexpr Quantity longTermUtilisation{"Длительная загрузка", "%", "longTermUtilisationPercent", "η", "дл", 1};
inline constexpr Quantity largestSag{"Наибольшая стрела провиса", "м", "largestSag", "f", "max", 2};
inline constexpr Quantity largestVerticalSag{
    "Наибольшая вертикальная стрела", "м", "largestVerticalSag", "f", "в.max", 2};
inline constexpr Quantity outcome{"Итог", "", "status", "", "", kAsGiven};

// The stringing table and the span profile.
inline constexpr Quantity loadCase{"Режим", "", "", "", "", kAsGiven};
inline constexpr Quantity temperature{"Температура", "°C", "temperature", "t", "", kAsGiven};
inline constexpr Quantity sag{"Стрела провиса", "м", "sag", "f", "", 2};
inline constexpr Quantity tension{"Натяжение", "кН", "tension", "H", "", 2};
inline constexpr Quantity verticalSag{"Вертикальная стрела", "м", "", "f", "в", 2};
inline constexpr Quantity waveReturnTime{"Время возвратов волны", "с", "waveReturnTime", "τ", "", 2};

// The installation-sag window.
inline constexpr Quantity sagWindows{"Окна стрелы провиса", "%", "windows", "", "", 2};
inline constexpr Quantity tensionHoldsFrom{"Натяжение проходит от стрелы", "%", "tensionFrom", "", "", 2};
inline constexpr Quantity clearanceHoldsTo{"Габарит выдержан до стрелы", "%", "clearanceTo", "", "", 2};
inline constexpr Quantity error{"Ошибка", "", "error", "", "", kAsGiven};

// The route.
inline constexpr Quantity section{"Участок", "", "", "", "", kAsGiven};
inline constexpr Quantity poles{"Опоры", "", "", "", "", kAsGiven};
inline constexpr Quantity span{"Пролёт", "", "", "", "", kAsGiven};
inline constexpr Quantity fileLines{"Строки файла", "", "", "", "", kAsGiven};
inline constexpr Quantity spanCount{"Пролётов", "", "", "", "", kAsGiven};
inline constexpr Quantity ratingAtRulingSpan{"Номинал при приведённом пролёте", "кН", "", "", "", kAsGiven};
inline constexpr Quantity outcomeAtRulingSpan{"Итог расчёта при приведённом пролёте", "", "", "", "", kAsGiven};
inline constexpr Quantity ratingAtLargestSpan{"Номинал при наибольшем пролёте", "кН", "", "", "", kAsGiven};
inline constexpr Quantity rulingSpan{"Приведённый пролёт", "м", "rulingSpan", "L", "пр", 2};
inline constexpr Quantity largestSpan{"Наибольший пролёт", "м", "largestSpan", "L", "max", 2};
inline constexpr Quantity spanLength{"Длина пролёта", "м", "length", "L", "", 2};
inline constexpr Quantity suspensionHeight{"Высота подвеса", "м", "suspensionHeight", "h", "п", 2};
inline constexpr Quantity heightAtStart{"Высота подвеса в начале", "м", "", "h", "п1", 2};
inline constexpr Quantity heightAtEnd{"Высота подвеса в конце", "м", "", "h", "п2", 2};
inline constexpr Quantity groundRise{"Превышение земли", "м", "groundRise", "Δh", "", 2};
inline constexpr Quantity clearance{"Габарит", "м", "clearance", "h", "г", 2};
inline constexpr Quantity requiredClearance{"Требуемый габарит", "м", "requiredClearance", "h", "г.тр", 2};
}  // namespace quantities

// Every quantity above, for the checks that walk them all.
inline constexpr auto kQuantities = std::to_array<const Quantity*>({
    &quantities::rating,
    &quantities::permissibleLoad,
    &quantities::diameter,
    &quantities::massPerKm,
    &quantities::catalogueLine,
    &quantities::maxTension,
    &quantities::designTension,
    &quantities::utilisation,
    &quantities::supportTension,
    &quantities::supportUtilisation,
    &quantities::longTermLoad,
    &quantities::plus5Tension,
    &quantities::longTermUtilisation,
    &quantities::largestSag,
    &quantities::largestVerticalSag,
    &quantities::outcome,
    &quantities::loadCase,
    &quantities::temperature,
    &quantities::sag,
    &quantities::tension,
    &quantities::verticalSag,
    &quantities::waveReturnTime,
    &quantities::sagWindows,
    &quantities::tensionHoldsFrom,
    &quantities::clearanceHoldsTo,
    &quantities::error,
    &quantities::section,
    &quantities::poles,
    &quantities::span,
    &quantities::fileLines,
    &quantities::spanCount,
    &quantities::ratingAtRulingSpan,
    &quantities::outcomeAtRulingSpan,
    &quantities::ratingAtLargestSpan,
    &quantities::rulingSpan,
    &quantities::largestSpan,
    &quantities::spanLength,
    &quantities::suspensionHeight,
    &quantities::heightAtStart,
    &quantities::heightAtEnd,
    &quantities::groundRise,
    &quantities::clearance,
    &quantities::requiredClearance,
});

// The column header: "Натяжение у опор, кН", or the name alone.
std::string quantityHeader(const Quantity& quantity);

// The header of the quantity of one thing: "Стрела провиса А4 — 5, м".
std::string quantityHeader(const Quantity& quantity, std::string_view of);

// The qualifier of the ruling span's sag in a route's stringing table.
inline constexpr std::string_view kOfRulingSpan = "приведённого пролёта";

// The wave-return time's name with the number of returns it is timed over
// ("Время 5 возвратов волны"), and its header with the unit.
std::string waveReturnTimeName(int returns);
std::string waveReturnTimeHeader(int returns);

// The value as every table shows it: cut (never rounded) to the quantity's
// decimals, all of them written, so that a column reads aligned; or as
// given.
std::string quantityText(const Quantity& quantity, double value, std::string_view decimalSeparator);

// A header broken at its blanks into lines of at most `width` characters
// (a longer word takes a line of its own), for narrow columns; the windows'
// tables and the command line's break theirs at kHeaderLineWidth.
inline constexpr std::size_t kHeaderLineWidth = 12;
std::vector<std::string> wrappedHeader(std::string_view text, std::size_t width);

}  // namespace cablesel
