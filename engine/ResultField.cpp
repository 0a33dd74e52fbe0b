#include "engine/ResultField.h"

#include <string>

#include "engine/EngineError.h"

namespace cablesel {

std::string_view resultTabCaption(ResultTab tab) {
    return tab == ResultTab::selection ? "Результат выбора" : "Температуры и климатика";
}

std::size_t resultFieldIndex(ResultField field) {
    const int index = static_cast<int>(field);
    if (index < 0 || index >= static_cast<int>(kResultFields.size()))
        throw EngineError("Неизвестное поле результата " + std::to_string(index));
    return static_cast<std::size_t>(index);
}

const ResultFieldDefinition& resultFieldDefinition(ResultField field) {
    return kResultFieldDefinitions[resultFieldIndex(field)];
}

std::string_view resultFieldName(ResultField field) { return resultFieldDefinition(field).name; }

std::string resultFieldTitle(ResultField field) {
    const ResultFieldDefinition& definition = resultFieldDefinition(field);
    if (definition.heading.empty()) return std::string(definition.caption);
    return std::string(definition.heading) + " — " + std::string(definition.caption);
}

}  // namespace cablesel
