/*
 * Looks cable types up in kCableTypes, by code or by exact name.
 */
#include "engine/CableType.h"

#include <string>

#include "engine/EngineError.h"

namespace cablesel {

const CableTypeDefinition& cableTypeDefinition(CableType type) {
    const int code = static_cast<int>(type);
    // Compared as a signed int, so a negative code is refused here too instead of turning into a
    // huge index in the size_t cast below.
    if (code < 0 || code >= static_cast<int>(kCableTypes.size()))
        throw EngineError("Неизвестный код типа кабеля " + std::to_string(code));
    return kCableTypes[static_cast<std::size_t>(code)];
}

std::optional<CableType> listedCableType(std::string_view text) {
    for (const CableTypeDefinition& definition : kCableTypes)
        if (text == definition.name) return definition.type;
    return std::nullopt;
}

CableType cableTypeFromText(std::string_view text) { return listedCableType(text).value_or(CableType::zv1); }

}  // namespace cablesel
