#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace cablesel {

// The thirteen shown numbers, in the order the engine hands them over.
enum class ResultField {
    maxSag,
    maxTension,
    plus5Sag,
    plus5Tension,
    longTermLoad,
    plus50Sag,
    plus50Tension,
    minus50Sag,
    minus50Tension,
    iceOnlySag,
    iceOnlyTension,
    windOnlySag,
    windOnlyTension,
};

// The window's two result tabs; the command line's text report follows them.
enum class ResultTab { selection, temperatures };

// A field as the window presents it (and the command line after it). The
// captions around its box, outermost first; empty where there is none.
struct ResultFieldDefinition {
    ResultField field;
    std::string_view name;  // as the code and the JSON output spell it
    ResultTab tab;
    std::string_view group;    // over the blocks of several load cases
    std::string_view heading;  // of the field's block: its load case
    std::string_view note;     // below the heading
    std::string_view caption;  // beside the box
};

namespace result_captions {
inline constexpr std::string_view kMaxWindAndIce = "Режим: максимальный ветер и максимальный гололед";
inline constexpr std::string_view kMaxWindAndIceDuration =
    "Максимальное время действия: не более 15 ч. с повторяемостью раз в 25 лет";
inline constexpr std::string_view kPlus5 = "Температура плюс 5 без ветра и гололеда";
inline constexpr std::string_view kNoWindNoIce = "Ветер и гололед отсутствуют";
inline constexpr std::string_view kPlus50 = "Максимальная температура: плюс 50 С";
inline constexpr std::string_view kMinus50 = "Минимальная температура: минус 50 С";
inline constexpr std::string_view kMinus5 = "Температура: минус 5 С";
inline constexpr std::string_view kIceOnly = "Максимальный гололед без ветра";
inline constexpr std::string_view kWindOnly = "Максимальный ветер без гололеда";
inline constexpr std::string_view kMaxSag = "Максимальная стрела провиса, м";
inline constexpr std::string_view kMaxTension = "Максимальная растягивающая нагрузка кН";
inline constexpr std::string_view kLongTermLoad = "Длительно допустимая растягивающая нагрузка, кН";
inline constexpr std::string_view kSag = "Стрела провиса, м";
inline constexpr std::string_view kTension = "Растягивающая нагрузка, кН";
}  // namespace result_captions

// In ResultField order. The long-term load has no heading: it belongs to the
// cable, not to the +5 load case above it.
inline constexpr auto kResultFieldDefinitions = [] {
    using namespace result_captions;
    using enum ResultField;
    constexpr ResultTab selection = ResultTab::selection;
    constexpr ResultTab temperatures = ResultTab::temperatures;
    return std::to_array<ResultFieldDefinition>({
        {maxSag, "maxSag", selection, {}, kMaxWindAndIce, kMaxWindAndIceDuration, kMaxSag},
        {maxTension, "maxTension", selection, {}, kMaxWindAndIce, kMaxWindAndIceDuration, kMaxTension},
        {plus5Sag, "plus5Sag", selection, {}, kPlus5, {}, kSag},
        {plus5Tension, "plus5Tension", selection, {}, kPlus5, {}, kTension},
        {longTermLoad, "longTermLoad", selection, {}, {}, {}, kLongTermLoad},
        {plus50Sag, "plus50Sag", temperatures, kNoWindNoIce, kPlus50, {}, kSag},
        {plus50Tension, "plus50Tension", temperatures, kNoWindNoIce, kPlus50, {}, kTension},
        {minus50Sag, "minus50Sag", temperatures, kNoWindNoIce, kMinus50, {}, kSag},
        {minus50Tension, "minus50Tension", temperatures, kNoWindNoIce, kMinus50, {}, kTension},
        {iceOnlySag, "iceOnlySag", temperatures, kMinus5, kIceOnly, {}, kSag},
        {iceOnlyTension, "iceOnlyTension", temperatures, kMinus5, kIceOnly, {}, kTension},
        {windOnlySag, "windOnlySag", temperatures, kMinus5, kWindOnly, {}, kSag},
        {windOnlyTension, "windOnlyTension", temperatures, kMinus5, kWindOnly, {}, kTension},
    });
}();

// The fields in the order the engine hands them over.
inline constexpr std::array<ResultField, kResultFieldDefinitions.size()> kResultFields = [] {
    std::array<ResultField, kResultFieldDefinitions.size()> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = static_cast<ResultField>(i);
    return fields;
}();

static_assert(
    [] {
        for (std::size_t i = 0; i < kResultFieldDefinitions.size(); ++i)
            if (kResultFieldDefinitions[i].field != kResultFields[i]) return false;
        return true;
    }(),
    "kResultFieldDefinitions follows the ResultField order");

// The caption of the window's tab.
std::string_view resultTabCaption(ResultTab tab);

[[noreturn]] void raiseUnknownResultField(int index);

// Each raises EngineError for a value outside the enumeration.
// Inline: the calculation files every value it shows by its field.
inline std::size_t resultFieldIndex(ResultField field) {  // its place in kResultFields
    const int index = static_cast<int>(field);
    if (index < 0 || index >= static_cast<int>(kResultFields.size())) [[unlikely]]
        raiseUnknownResultField(index);
    return static_cast<std::size_t>(index);
}
const ResultFieldDefinition& resultFieldDefinition(ResultField field);
std::string_view resultFieldName(ResultField field);

// The field named without its box: the heading of its load case, a dash and
// its caption ("Максимальный гололед без ветра — Стрела провиса, м"), or the
// caption alone where there is no heading; the same captions repeat in every
// block.
std::string resultFieldTitle(ResultField field);

}  // namespace cablesel
