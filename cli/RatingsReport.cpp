#include "cli/RatingsReport.h"

#include "cli/CatalogueLine.h"
#include "cli/JsonReport.h"
#include "cli/TextTable.h"
#include "engine/NumberText.h"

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
    return row.status == RatingStatus::error ? caption + ": " + row.error.value_or("") : caption;
}

nlohmann::ordered_json ratingTableJson(const RatingTable& table) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const RatingRow& row : table.rows) rows.push_back(rowJson(row));
    nlohmann::ordered_json json = jsonObject();
    json["ok"] = true;
    json["verdict"] = jsonOrNull(table.verdict);
    if (table.calculationError) json["calculationError"] = *table.calculationError;
    json["rows"] = std::move(rows);
    return json;
}

std::string ratingTableText(const RatingTable& table, CableType type, std::string_view separator) {
    using Align = TextTable::Align;
    TextTable text({
        {"Строка", "", Align::right},
        {"Номинал", "кН", Align::right},
        {"Допустимая", "кН", Align::right},
        {"Диаметр", "мм", Align::right},
        {"Масса", "кг/км", Align::right},
        {"Нагрузка", "кН", Align::right},
        {"Расчётная", "кН", Align::right},
        {"Загрузка", "%", Align::right},
        {"На опорах", "кН", Align::right},
        {"На опорах", "%", Align::right},
        {"Длит. допуст.", "кН", Align::right},
        {"При +5 °C", "кН", Align::right},
        {"Длит. загрузка", "%", Align::right},
        {"Стрела", "м", Align::right},
        {"Верт. стрела", "м", Align::right},
        {"Итог", "", Align::left},
    });
    const auto value = [&](double v) { return formatCutValue(v, separator); };
    const auto percent = [&](double v) { return formatCutPercent(v, separator); };
    for (const RatingRow& row : table.rows) {
        if (row.status == RatingStatus::error) {
            text.addRow({catalogueLineText(row.slot, type), formatGeneral(row.rating, separator),
                         value(row.maxPermissibleLoad), value(row.diameter), value(row.massPerKm), kNoFigure, kNoFigure,
                         kNoFigure, kNoFigure, kNoFigure, kNoFigure, kNoFigure, kNoFigure, kNoFigure, kNoFigure,
                         ratingStatusText(row)});
            continue;
        }
        text.addRow({catalogueLineText(row.slot, type), formatGeneral(row.rating, separator),
                     value(row.maxPermissibleLoad), value(row.diameter), value(row.massPerKm), value(row.maxTension),
                     value(row.designTension), percent(row.utilisationPercent), value(row.supportTension),
                     percent(row.supportUtilisationPercent), value(row.longTermLoad), value(row.plus5Tension),
                     percent(row.longTermUtilisationPercent), value(row.largestSag), value(row.largestVerticalSag),
                     ratingStatusText(row)});
    }
    const std::string heading =
        table.verdict ? *table.verdict : "Ошибка расчёта: " + table.calculationError.value_or("");
    return heading + "\n\n" + text.text();
}

}  // namespace cablesel::cli
