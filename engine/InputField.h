/*
 * Ties each input of the window to its text in InputTexts and to its caption, in one table. The
 * enumerator's value is the row's index, so a lookup needs no search, and a compile-time check
 * keeps the two orders the same.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/InputTexts.h"

namespace cablesel {

// The eight inputs as the window presents them, in the order of its rows.
enum class InputField { span, sagPercent, windRegion, icingRegion, cableType, fibreCount, terrain, suspensionHeight };

struct InputFieldDefinition {
    InputField field;
    // A pointer to member, so code going through the table can read or write the text of any
    // InputTexts object.
    std::string InputTexts::*text;
    std::string_view caption;  // beside the window's control, as it stands there
};

inline constexpr auto kInputFieldDefinitions = std::to_array<InputFieldDefinition>({
    {InputField::span, &InputTexts::span, "Введите максимальное расстояние между опорами"},
    {InputField::sagPercent, &InputTexts::sagPercent, "Введите стрелу провиса (при t=20С), % от длины между опорами"},
    {InputField::windRegion, &InputTexts::windRegion, "Выберите район по ветровому давлению, согласно карте"},
    {InputField::icingRegion, &InputTexts::icingRegion, "Выберите район по гололеду, согласно карте"},
    {InputField::cableType, &InputTexts::cableType, "Выберите тип подвесного кабеля"},
    {InputField::fibreCount, &InputTexts::fibreCount, "Введите число волокон в кабеле"},
    {InputField::terrain, &InputTexts::terrain, "Выберите тип местности"},
    {InputField::suspensionHeight, &InputTexts::suspensionHeight, "Высота подвеса"},
});

// Swapping two rows stops the build. The loop runs over rows, not enumerators, so a new enumerator
// needs its row added along with it.
static_assert(
    [] {
        for (std::size_t i = 0; i < kInputFieldDefinitions.size(); ++i)
            if (static_cast<std::size_t>(kInputFieldDefinitions[i].field) != i) return false;
        return true;
    }(),
    "kInputFieldDefinitions is indexed by InputField");

inline std::string_view inputCaption(InputField field) {
    return kInputFieldDefinitions[static_cast<std::size_t>(field)].caption;
}

}  // namespace cablesel
