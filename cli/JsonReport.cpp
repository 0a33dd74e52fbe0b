#include "cli/JsonReport.h"

#include "engine/NumberText.h"

namespace cablesel::cli {

nlohmann::ordered_json outcomeJson(const Outcome& outcome, std::string_view decimalSeparator) {
    nlohmann::ordered_json values = jsonObject();
    nlohmann::ordered_json shown = jsonObject();
    for (ResultField field : kResultFields) {
        const auto& value = outcome.handed[static_cast<size_t>(field)];
        if (!value) continue;
        const std::string name(resultFieldName(field));
        values[name] = *value;
        shown[name] = formatCutValue(*value, decimalSeparator);
    }

    nlohmann::ordered_json json = jsonObject();
    json["ok"] = outcome.ok;
    if (!outcome.ok) json["error"] = outcome.error;
    json["values"] = std::move(values);
    json["shown"] = std::move(shown);
    if (outcome.ok) {
        json["rating"] = outcome.result.rating;
        json["verdict"] = outcome.result.verdict;
    }
    json["verdicts"] = outcome.verdicts;
    if (outcome.ok) {
        json["noCableFits"] = outcome.result.noCableFits;
        json["rowsEvaluated"] = outcome.result.rowsEvaluated;
    }
    return json;
}

nlohmann::ordered_json jsonObject() { return nlohmann::ordered_json::object(); }

nlohmann::ordered_json failureJson(const std::string& error) {
    nlohmann::ordered_json json = jsonObject();
    json["ok"] = false;
    json["error"] = error;
    return json;
}

std::string jsonLine(const nlohmann::ordered_json& value) {
    // Shortest text that reads back as the same double; user texts quoted in
    // an error may hold bytes that are not UTF-8.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace cablesel::cli
