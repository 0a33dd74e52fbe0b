#include "engine/CableType.h"

#include <string>

#include "engine/EngineError.h"

namespace cablesel {

const CableTypeDefinition& cableTypeDefinition(CableType type) {
    const int code = static_cast<int>(type);
    if (code < 0 || code >= static_cast<int>(kCableTypes.size()))
        throw EngineError("Неизвестный код типа кабеля " + std::to_string(code));
    return kCableTypes[static_cast<std::size_t>(code)];
}

CableType cableTypeFromText(std::string_view text) {
    CableType type = CableType::zv1;
    for (const CableTypeDefinition& definition : kCableTypes)
        if (text == definition.name) type = definition.type;
    return type;
}

}  // namespace cablesel
