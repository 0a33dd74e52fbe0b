#include "cli/StringingReport.h"

#include "cli/CatalogueLine.h"
#include "cli/JsonReport.h"
#include "cli/TextTable.h"
#include "engine/NumberText.h"

namespace cablesel::cli {

nlohmann::ordered_json stringingTableJson(const StringingTable& table) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const StringingRow& row : table.rows) {
        nlohmann::ordered_json json = jsonObject();
        json["temperature"] = row.temperature;
        json["sag"] = row.sag;
        json["tension"] = row.tension;
        json["supportTension"] = row.supportTension;
        json["waveReturnTime"] = row.waveReturnTime;
        rows.push_back(std::move(json));
    }
    nlohmann::ordered_json json = jsonObject();
    json["ok"] = true;
    json["slot"] = table.slot;
    json["rating"] = table.rating;
    json["returns"] = table.returns;
    json["rows"] = std::move(rows);
    return json;
}

std::string stringingTableText(const StringingTable& table, CableType type, std::string_view separator) {
    using Align = TextTable::Align;
    TextTable text({
        {"Температура", "°C", Align::right},
        {"Стрела провиса", "м", Align::right},
        {"Нагрузка", "кН", Align::right},
        {"На опорах", "кН", Align::right},
        {"Время возвратов волны", "с", Align::right},
    });
    const auto value = [&](double v) { return formatCutValue(v, separator); };
    for (const StringingRow& row : table.rows)
        text.addRow({value(row.temperature), value(row.sag), value(row.tension), value(row.supportTension),
                     value(row.waveReturnTime)});
    return "Кабель на " + formatGeneral(table.rating, separator) + " кН (строка " +
           catalogueLineText(table.slot, type) +
           " каталога), без ветра и гололёда; число возвратов волны: " + std::to_string(table.returns) + "\n\n" +
           text.text();
}

}  // namespace cablesel::cli
