/*
 * Turns a computed stringing table into JSON for scripts or into Russian text for reading. Both
 * forms walk the rows in their given order and show the same five figures: the JSON stores them
 * unformatted, while the text passes each through its quantity's formatting and lays them out with
 * TextTable. A table without rows still gives a valid result, an empty array or a bare header.
 */
#include "cli/StringingReport.h"

#include "cli/CatalogueLine.h"
#include "cli/JsonReport.h"
#include "cli/TextTable.h"
#include "engine/NumberText.h"
#include "engine/Quantities.h"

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
    namespace q = quantities;
    // The last column is built by hand because its name depends on the number of returns. The
    // cells added below must keep this column order.
    TextTable text({TextTable::column(q::temperature),
                    TextTable::column(q::sag),
                    TextTable::column(q::tension),
                    TextTable::column(q::supportTension),
                    {waveReturnTimeName(table.returns), std::string(q::waveReturnTime.unit), TextTable::Align::right}});
    const auto value = [&](const Quantity& quantity, double v) { return quantityText(quantity, v, separator); };
    for (const StringingRow& row : table.rows)
        text.addRow({value(q::temperature, row.temperature), value(q::sag, row.sag), value(q::tension, row.tension),
                     value(q::supportTension, row.supportTension), value(q::waveReturnTime, row.waveReturnTime)});
    // The text names the cable by its catalogue line, worked out from slot and type; the JSON
    // gives the slot itself.
    return "Кабель на " + formatGeneral(table.rating, separator) + " кН (строка " +
           catalogueLineText(table.slot, type) +
           " каталога), без ветра и гололёда; число возвратов волны: " + std::to_string(table.returns) + "\n\n" +
           text.text();
}

}  // namespace cablesel::cli
