/*
 * Turns result fields and tabs into their captions; each field lookup passes the range check in
 * resultFieldIndex before it touches the constant table.
 */
#include "engine/ResultField.h"

#include <string>

#include "engine/EngineError.h"

namespace cablesel {

std::string_view resultTabCaption(ResultTab tab) {
    return tab == ResultTab::selection ? "Результат выбора" : "Температуры и климатика";
}

void raiseUnknownResultField(int index) { throw EngineError("Неизвестное поле результата " + std::to_string(index)); }

// The table has static storage, so the returned reference stays valid for the whole run.
const ResultFieldDefinition& resultFieldDefinition(ResultField field) {
    return kResultFieldDefinitions[resultFieldIndex(field)];
}

std::string_view resultFieldName(ResultField field) { return resultFieldDefinition(field).name; }

std::string resultFieldTitle(ResultField field) {
    const ResultFieldDefinition& definition = resultFieldDefinition(field);
    // longTermLoad takes this path; joined regardless, its title would start with the dash.
    if (definition.heading.empty()) return std::string(definition.caption);
    return std::string(definition.heading) + " — " + std::string(definition.caption);
}

}  // namespace cablesel
