/*
 * Reports a rating table in two forms, a JSON object and an aligned text table under a heading.
 * Both walk the rows in their given order and split on the same test: a row whose status is error
 * shows its catalogue figures and its error, and the computed figures are left out of the JSON or
 * dashed in the text. ratingStatusText words the outcome for the text table, and the route report
 * calls it and ratingTableJson for its own sections.
 */
#include "cli/RatingsReport.h"

#include "cli/CatalogueLine.h"
#include "cli/JsonReport.h"
#include "cli/TextTable.h"
#include "engine/Quantities.h"

namespace cablesel::cli {
namespace {

constexpr const char* kNoFigure = "—";

nlohmann::ordered_json rowJson(const RatingRow& row) {
    nlohmann::ordered_json json = jsonObject();
    json["slot"] = row.slot;
    json["rating"] = row.rating;
    json["maxPermissibleLoad"] = row.maxPermissibleLoad;
    json["diameter"] = row.diameter;
    json["massPerKm"] = row.massPerKm;
    // The members skipped for an error row are the ten computed ones; without their keys a reader
    // cannot take a leftover number for a result.
    if (row.status != RatingStatus::error) {
        json["maxTension"] = row.maxTension;
        json["designTension"] = row.designTension;
        json["utilisationPercent"] = row.utilisationPercent;
        json["supportTension"] = row.supportTension;
        json["supportUtilisationPercent"] = row.supportUtilisationPercent;
        json["longTermLoad"] = row.longTermLoad;
        json["plus5Tension"] = row.plus5Tension;
        json["longTermUtilisationPercent"] = row.longTermUtilisationPercent;
        json["largestSag"] = row.largestSag;
        json["largestVerticalSag"] = row.largestVerticalSag;
    }
    json["status"] = ratingStatusName(row.status);
    if (row.error) json["error"] = *row.error;
    return json;
}

}  // namespace

std::string ratingStatusText(const RatingRow& row) {
    const std::string caption(ratingStatusCaption(row.status));
    // An error row keeps the colon after its caption, with nothing behind it if the row carries no
    // error text.
    return row.status == RatingStatus::error ? caption + ": " + row.error.value_or("") : caption;
}

nlohmann::ordered_json ratingTableJson(const RatingTable& table) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const RatingRow& row : table.rows) rows.push_back(rowJson(row));
    nlohmann::ordered_json json = jsonObject();
    // True even when the calculation itself failed: that shows as a null verdict with
    // calculationError beside it, while the rows are still listed.
    json["ok"] = true;
    json["verdict"] = jsonOrNull(table.verdict);
    if (table.calculationError) json["calculationError"] = *table.calculationError;
    json["rows"] = std::move(rows);
    return json;
}

std::string ratingTableText(const RatingTable& table, CableType type, std::string_view separator) {
    namespace q = quantities;
    // Sixteen columns. Both addRow calls below fill them by position, so a column added or moved
    // here has to change in both.
    TextTable text({
        TextTable::column(q::catalogueLine),
        TextTable::column(q::rating),
        TextTable::column(q::permissibleLoad),
        TextTable::column(q::diameter),
        TextTable::column(q::massPerKm),
        TextTable::column(q::maxTension),
        TextTable::column(q::designTension),
        TextTable::column(q::utilisation),
        TextTable::column(q::supportTension),
        TextTable::column(q::supportUtilisation),
        TextTable::column(q::longTermLoad),
        TextTable::column(q::plus5Tension),
        TextTable::column(q::longTermUtilisation),
        TextTable::column(q::largestSag),
        TextTable::column(q::largestVerticalSag),
        TextTable::column(q::outcome, TextTable::Align::left),
    });
    const auto value = [&](const Quantity& quantity, double v) { return quantityText(quantity, v, separator); };
    for (const RatingRow& row : table.rows) {
        if (row.status == RatingStatus::error) {
            // Five catalogue cells, ten dashes from the maximum tension to the largest vertical
            // sag, and the status text make up the sixteen.
            text.addRow({catalogueLineText(row.slot, type), value(q::rating, row.rating),
                         value(q::permissibleLoad, row.maxPermissibleLoad), value(q::diameter, row.diameter),
                         value(q::massPerKm, row.massPerKm), kNoFigure, kNoFigure, kNoFigure, kNoFigure, kNoFigure,
                         kNoFigure, kNoFigure, kNoFigure, kNoFigure, kNoFigure, ratingStatusText(row)});
            continue;
        }
        text.addRow(
            {catalogueLineText(row.slot, type), value(q::rating, row.rating),
             value(q::permissibleLoad, row.maxPermissibleLoad), value(q::diameter, row.diameter),
             value(q::massPerKm, row.massPerKm), value(q::maxTension, row.maxTension),
             value(q::designTension, row.designTension), value(q::utilisation, row.utilisationPercent),
             value(q::supportTension, row.supportTension), value(q::supportUtilisation, row.supportUtilisationPercent),
             value(q::longTermLoad, row.longTermLoad), value(q::plus5Tension, row.plus5Tension),
             value(q::longTermUtilisation, row.longTermUtilisationPercent), value(q::largestSag, row.largestSag),
             value(q::largestVerticalSag, row.largestVerticalSag), ratingStatusText(row)});
    }
    // A verdict wins; the error text is used only when there is none.
    const std::string heading =
        table.verdict ? *table.verdict : "Ошибка расчёта: " + table.calculationError.value_or("");
    return heading + "\n\n" + text.text();
}

}  // namespace cablesel::cli
