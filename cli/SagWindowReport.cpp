/*
 * Renders a finished sag window analysis for the command line, as a JSON object for scripts or as
 * Russian text for reading. The JSON carries the numbers as they are and marks a gap with null or
 * an empty array; the text formats them with the given separator and marks a gap with a word. Both
 * paths go through the rows first and then add the recommendation, and they only read the result
 * they are given.
 */
#include "cli/SagWindowReport.h"

#include <algorithm>
#include <optional>

#include "cli/CatalogueLine.h"
#include "cli/JsonReport.h"
#include "cli/TextTable.h"
#include "engine/NumberText.h"
#include "engine/Quantities.h"

namespace cablesel::cli {
namespace {

constexpr const char* kNone = "нет";

nlohmann::ordered_json rowJson(const SagWindowRow& row) {
    // Starting from array() makes a row without windows give [], where a default JSON value would
    // give null. An interval from 2 to 3.5 becomes the pair [2.0,3.5].
    nlohmann::ordered_json windows = nlohmann::ordered_json::array();
    for (const SagInterval& w : row.windows) windows.push_back(nlohmann::ordered_json::array({w.from, w.to}));
    nlohmann::ordered_json json = jsonObject();
    json["slot"] = row.slot;
    json["rating"] = row.rating;
    json["windows"] = std::move(windows);
    json["tensionFrom"] = jsonOrNull(row.tensionFrom);
    json["clearanceTo"] = jsonOrNull(row.clearanceTo);
    if (row.error) json["error"] = *row.error;
    return json;
}

nlohmann::ordered_json recommendedJson(const std::optional<RecommendedSag>& recommended) {
    // Becomes a JSON null, so the key "recommended" is present in either case and a script tests
    // its value.
    if (!recommended) return nullptr;
    nlohmann::ordered_json json = jsonObject();
    json["slot"] = recommended->slot;
    json["rating"] = recommended->rating;
    json["sagPercent"] = recommended->sagPercent;
    return json;
}

std::string windowsText(const SagWindowRow& row, std::string_view separator) {
    if (row.windows.empty()) return kNone;
    std::string text;
    for (const SagInterval& w : row.windows) {
        // Goes before an interval only when one is already written, so a single window has no
        // semicolon. Unlike a comma, it can't be taken for a decimal separator.
        if (!text.empty()) text += "; ";
        text += quantityText(quantities::sagWindows, w.from, separator) + "–" +
                quantityText(quantities::sagWindows, w.to, separator);
    }
    return text;
}

}  // namespace

nlohmann::ordered_json sagWindowJson(const SagWindow& window) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const SagWindowRow& row : window.rows) rows.push_back(rowJson(row));
    nlohmann::ordered_json json = jsonObject();
    // Set even when a row carries an error: such a failure shows only in its own row.
    json["ok"] = true;
    json["clearance"] = window.clearance;
    json["groundRise"] = window.groundRise;
    json["rows"] = std::move(rows);
    json["recommended"] = recommendedJson(window.recommended);
    return json;
}

std::string sagWindowText(const SagWindow& window, const SagWindowParameters& parameters, CableType type,
                          std::string_view separator) {
    // The user's own numbers as typed, the results cut as the window shows
    // them.
    const auto given = [&](double v) { return formatGeneral(v, separator); };
    const auto value = [&](const Quantity& quantity, const std::optional<double>& v) {
        return v ? quantityText(quantity, *v, separator) : kNone;
    };
    const bool anyError = std::any_of(window.rows.begin(), window.rows.end(), [](const auto& r) { return r.error; });

    namespace q = quantities;
    std::vector<TextTable::Column> columns = {
        TextTable::column(q::catalogueLine),
        TextTable::column(q::rating),
        TextTable::column(q::sagWindows, TextTable::Align::left),
        TextTable::column(q::tensionHoldsFrom),
        TextTable::column(q::clearanceHoldsTo),
    };
    // This column must come last, since the rows below pass the error as their sixth cell. With no
    // errors the table has five columns, and addRow drops that empty sixth cell.
    if (anyError) columns.push_back(TextTable::column(q::error, TextTable::Align::left));
    TextTable table(std::move(columns));
    for (const SagWindowRow& row : window.rows)
        table.addRow({catalogueLineText(row.slot, type), quantityText(q::rating, row.rating, separator),
                      windowsText(row, separator), value(q::tensionHoldsFrom, row.tensionFrom),
                      value(q::clearanceHoldsTo, row.clearanceTo), row.error.value_or("")});

    // Quoted in the heading and again in the sentence for no recommendation, so both name the same
    // limits.
    const std::string range = "от " + given(parameters.sagFrom) + " до " + given(parameters.sagTo) + " %";
    std::string text = "Габарит до земли не менее " + given(window.clearance) + " м, подъём земли в середине пролёта " +
                       given(window.groundRise) + " м; стрела провиса при +20 °C " + range + " от пролёта\n\n" +
                       table.text() + '\n';
    if (const std::optional<RecommendedSag>& r = window.recommended)
        text += "Рекомендуется кабель на " + given(r->rating) + " кН (строка " + catalogueLineText(r->slot, type) +
                " каталога) со стрелой провиса " + given(r->sagPercent) + " %.\n";
    else
        text += "В диапазоне стрелы провиса " + range +
                " ни один кабель группы не выдерживает нагрузку, сохраняя габарит до земли " + given(window.clearance) +
                " м.\n";
    return text;
}

}  // namespace cablesel::cli
