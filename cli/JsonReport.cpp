/*
 * Turns one finished calculation into the ordered JSON object the command prints, and holds the
 * small helpers that the other reports build their JSON with. outcomeJson copies the fields that
 * reached the sink into two objects with the same keys, exact numbers and cut texts, and then adds
 * the result, the climate coefficients and the row loads if the calculation succeeded. Keys come
 * out in the order they are inserted, so moving a statement moves its key in the output. jsonLine
 * makes the text, last of all.
 */
#include "cli/JsonReport.h"

#include "engine/CableSelection.h"
#include "engine/NumberText.h"

namespace cablesel::cli {
namespace {

// The coefficients that depend on the request alone.
nlohmann::ordered_json climateJson(const ClimateCoefficients& c) {
    nlohmann::ordered_json json = jsonObject();
    json["windPressure"] = c.windPressure;
    json["icingWindPressure"] = c.icingWindPressure;
    json["windNonUniformity"] = c.windNonUniformity;
    json["icingWindNonUniformity"] = c.icingWindNonUniformity;
    json["spanFactor"] = c.spanFactor;
    json["heightWindFactor"] = c.heightWindFactor;
    json["iceThickness"] = c.iceThickness;
    json["iceHeightFactor"] = c.iceHeightFactor;
    return json;
}

// Each evaluated row's own coefficients and the loads of its six cases, N/m.
nlohmann::ordered_json loadsJson(const std::vector<RowTrace>& rows) {
    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    for (const RowTrace& row : rows) {
        nlohmann::ordered_json entry = jsonObject();
        entry["slot"] = row.slot;
        entry["dragCoefficient"] = row.loads.coefficients.dragCoefficient;
        entry["icedDragCoefficient"] = row.loads.coefficients.icedDragCoefficient;
        entry["iceDiameterFactor"] = row.loads.coefficients.iceDiameterFactor;
        entry["iceWall"] = row.loads.iceWall;
        nlohmann::ordered_json cases = nlohmann::ordered_json::array();
        for (const LoadCaseTrace& c : row.cases) {
            nlohmann::ordered_json one = jsonObject();
            one["case"] = std::string(loadCaseName(c.loads.loadCase));
            one["temperature"] = c.loads.temperature;
            one["vertical"] = c.loads.verticalLoad;
            one["horizontal"] = c.loads.horizontalLoad;
            one["normativeVertical"] = c.loads.normativeVerticalLoad;
            one["normativeHorizontal"] = c.loads.normativeHorizontalLoad;
            cases.push_back(std::move(one));
        }
        entry["cases"] = std::move(cases);
        json.push_back(std::move(entry));
    }
    return json;
}

}  // namespace

nlohmann::ordered_json outcomeJson(const Outcome& outcome, std::string_view decimalSeparator) {
    nlohmann::ordered_json values = jsonObject();
    nlohmann::ordered_json shown = jsonObject();
    for (ResultField field : kResultFields) {
        // The field's enum value is its index in handed, as it is where the recording sink stores
        // it.
        const auto& value = outcome.handed[static_cast<size_t>(field)];
        // A field that was never handed over has no key at all, rather than a null, so a
        // calculation that failed halfway still lists what it reached.
        if (!value) continue;
        const std::string name(resultFieldName(field));
        values[name] = *value;
        // With the separator "," a value of 12.349 goes out as 12.349 in values and as "12,34"
        // here: cut, not rounded.
        shown[name] = formatCutValue(*value, decimalSeparator);
    }

    nlohmann::ordered_json json = jsonObject();
    json["ok"] = outcome.ok;
    if (!outcome.ok) json["error"] = outcome.error;
    json["method"] = std::string(calculationMethodDefinition(outcome.method).key);
    json["values"] = std::move(values);
    json["shown"] = std::move(shown);
    // After a failure result still holds its defaults, because the assignment in calculate never
    // took place; its keys are left out, while verdicts is written either way.
    if (outcome.ok) {
        json["rating"] = outcome.result.rating;
        json["verdict"] = outcome.result.verdict;
    }
    json["verdicts"] = outcome.verdicts;
    if (outcome.ok) {
        json["noCableFits"] = outcome.result.noCableFits;
        json["rowsEvaluated"] = outcome.result.rowsEvaluated;
        json["climate"] = climateJson(outcome.trace.climate);
        json["loads"] = loadsJson(outcome.trace.rows);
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
