/*
 * Turns a catalogue table into semicolon-separated text and reads such a spreadsheet back into a
 * table. Both directions share csvLayout, which pairs each column with the position of the
 * catalogue line it fills, so a change to the layout affects both. Import decodes the bytes,
 * matches the header with the layout, reads the records one by one and then sorts the rows into
 * complete rating blocks. Problems in the records gather in errors_ and are thrown together at the
 * end, so a table is returned only when there were none.
 */
#include "analysis/CatalogueCsv.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "analysis/CsvHeader.h"
#include "analysis/CsvRecords.h"
#include "analysis/TextEncoding.h"
#include "analysis/TextFile.h"
#include "engine/EngineError.h"
#include "engine/NumberText.h"

namespace cablesel {
namespace {

constexpr std::string_view kGroupName = "Группа волокон";
constexpr std::string_view kFibresName = "Число волокон";
constexpr std::size_t kMaxCatalogueCsvLineBytes = std::size_t{64} * 1024;
constexpr const char* kCsvLineEnd = "\r\n";

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The columns of a type's spreadsheet, in the order export writes them: the
// rating, the group, the other fields, the unused positions; the fibre
// count, which import takes in place of the group, last.
struct CsvLayout {
    // columns and positions run in parallel and must grow together, which the add lambda in
    // csvLayout sees to.
    std::vector<CsvColumn> columns;
    std::vector<int> positions;  // per column, the position of the line it fills; -1 for group and count
    std::size_t group = 0;
    std::size_t fibres = 0;
};

// With 9 values per line, seven of them fields, the rating is column 0, the group 1, the other six
// fields 2 to 7, the two unused positions 8 and 9, and the fibre count 10.
CsvLayout csvLayout(CableType type) {
    CsvLayout layout;
    const auto add = [&layout](std::string_view name, std::string_view english, bool required, int position) {
        layout.columns.push_back({name, english, required});
        layout.positions.push_back(position);
    };
    const CatalogueFieldName& rating = catalogueFieldName(CatalogueField::ratedLoad);
    add(rating.name, rating.englishName, true, cataloguePositionOf(type, CatalogueField::ratedLoad));
    layout.group = layout.columns.size();
    // Group and fibre count are both marked as not required because either will do; Importer::run
    // checks that the header has at least one.
    add(kGroupName, "fibre-group", false, -1);
    for (const CatalogueFieldName& field : kCatalogueFieldNames)
        if (field.field != CatalogueField::ratedLoad)
            add(field.name, field.englishName, true, cataloguePositionOf(type, field.field));
    std::vector<bool> taken(static_cast<std::size_t>(catalogueFormat(type).valuesPerLine), false);
    // Marks the positions that fields take. What stays unmarked becomes an optional column of its
    // own, so export drops no value of the line.
    for (const CatalogueFieldName& field : kCatalogueFieldNames)
        taken[static_cast<std::size_t>(cataloguePositionOf(type, field.field))] = true;
    for (std::size_t p = 0; p < taken.size(); ++p)
        if (!taken[p]) {
            const int position = static_cast<int>(p);
            add(unusedPositionName(position), unusedPositionEnglishName(position), false, position);
        }
    // The count has to stay last, because export leaves it out by stopping one column early.
    layout.fibres = layout.columns.size();
    add(kFibresName, "fibres", false, -1);
    return layout;
}

std::string groupText(CableType type, FibreGroup group) {
    const FibreCountRange counts = fibreCountsOf(type, group);
    return std::to_string(group) + " (" + std::to_string(counts.from) + "–" + std::to_string(counts.upTo) + " волокон)";
}

// One record of the spreadsheet, read.
struct ImportedRow {
    // The record's line in the spreadsheet, kept for messages. The line inside row stays 0, which
    // marks the row as not read from a catalogue file.
    int line = 0;
    FibreGroup group = 0;
    CatalogueTableRow row;
};

// Takes one spreadsheet through header, records and sorting. A method that meets a bad cell adds a
// message to errors_ and returns an empty optional instead of throwing, so the caller can go on
// and find the rest.
class Importer {
public:
    Importer(std::string_view bytes, CableType type)
        : type_(type), format_(catalogueFormat(type)), layout_(csvLayout(type)) {
        text_ = decodeText(bytes, kMaxCatalogueCsvLineBytes).text;
    }

    CatalogueTable run() {
        const CsvHeader header = readCsvHeader(text_, layout_.columns);
        // Thrown at once rather than collected: without either column no record could be given its
        // group, and the same complaint would repeat for each row.
        if (!header.fieldOf[layout_.group] && !header.fieldOf[layout_.fibres])
            throw EngineError("Строка " + std::to_string(header.line) + ": нет столбца " + inQuotes(kGroupName) +
                              " (fibre-group) или " + inQuotes(kFibresName) + " (fibres)");
        CsvRecords records(text_, header.separator);
        CsvRecord record;
        // CsvRecords starts from the beginning of the text, so the header has to be consumed here
        // or it would be taken for the first data row.
        firstCsvRecord(records, record);  // the header
        std::vector<ImportedRow> rows;
        while (records.next(record)) {
            if (record.blank()) continue;
            if (std::optional<ImportedRow> row = readRow(header, record)) rows.push_back(std::move(*row));
        }
        // Added just when nothing else went wrong; if records were there but refused, their own
        // messages explain the empty list.
        if (rows.empty() && errors_.empty()) errors_.emplace_back("В файле нет строк с данными");
        // Runs even when some rows were refused, so that duplicates among the good ones are listed
        // in the same go. The table may then hold filler rows, but the throw below keeps it from
        // the caller.
        CatalogueTable table = sorted(rows);
        if (!errors_.empty()) {
            std::string message;
            for (const std::string& error : errors_) message += (message.empty() ? "" : "\n") + error;
            throw EngineError(message);
        }
        return table;
    }

private:
    void refuse(int line, std::size_t column, const std::string& what) {
        errors_.push_back("Строка " + std::to_string(line) + ", столбец " + inQuotes(layout_.columns[column].name) +
                          ": " + what);
    }

    // An empty cell counts as 0 in an optional column, which is how an unused position may be left
    // blank; in a required column it is an error.
    std::optional<double> number(const CsvHeader& header, const CsvRecord& record, std::size_t column) {
        const std::string_view text = header.text(record, column);
        if (text.empty()) {
            if (!layout_.columns[column].required) return 0.0;
            refuse(record.line, column, "нет значения");
            return std::nullopt;
        }
        const std::optional<double> value = csvNumber(text);
        if (!value) refuse(record.line, column, inQuotes(text) + " не является числом");
        return value;
    }

    std::optional<FibreGroup> groupOf(const CsvHeader& header, const CsvRecord& record) {
        std::optional<FibreGroup> group;
        const std::string_view groupText = header.text(record, layout_.group);
        const std::string_view fibresText = header.text(record, layout_.fibres);
        const FibreGroup lowest = format_.firstSlot;
        const FibreGroup highest = format_.firstSlot + format_.rowsPerRating - 1;
        if (!groupText.empty()) {
            const std::optional<double> value = csvNumber(groupText);
            // The order of the tests matters: the value is looked at after the check that there is
            // one, and the range is tested before the cast below. With a first slot of 1 and 4
            // rows per rating the groups are 1 to 4, so 2.5 fails the floor test and 5 the range
            // test.
            if (!value || *value != std::floor(*value) || *value < lowest || *value > highest) {
                refuse(record.line, layout_.group,
                       inQuotes(groupText) + " — у кабеля " + std::string(cableTypeDefinition(type_).name) +
                           " группы волокон от " + std::to_string(lowest) + " до " + std::to_string(highest));
                return std::nullopt;
            }
            group = static_cast<FibreGroup>(*value);
        }
        if (!fibresText.empty()) {
            const std::optional<double> value = csvNumber(fibresText);
            if (!value || *value != std::floor(*value) || *value < 1 || *value > 144) {
                refuse(record.line, layout_.fibres, inQuotes(fibresText) + " — число волокон должно быть от 1 до 144");
                return std::nullopt;
            }
            const FibreGroup ofCount = fibreGroupOf(type_, static_cast<std::int32_t>(*value));
            // Both cells may be filled as long as they agree. On a conflict the row is refused,
            // since nothing tells which of the two is right.
            if (group && *group != ofCount) {
                refuse(record.line, layout_.fibres,
                       inQuotes(fibresText) + " волокон — это группа " + std::to_string(ofCount) + ", а в столбце " +
                           inQuotes(kGroupName) + " указана группа " + std::to_string(*group));
                return std::nullopt;
            }
            group = ofCount;
        }
        // Neither cell was filled. The message names the group column if the header has one and
        // the fibre count otherwise, so it points at a column that is really in the file.
        if (!group) refuse(record.line, header.fieldOf[layout_.group] ? layout_.group : layout_.fibres, "нет значения");
        return group;
    }

    std::optional<ImportedRow> readRow(const CsvHeader& header, const CsvRecord& record) {
        // Fields past the header's width are tolerated while empty, as when separators trail at
        // the end of a line. With 9 header fields, those from index 9 on are looked at, and the
        // first filled one refuses the record before its other cells are read.
        for (std::size_t i = header.fieldCount; i < record.fields.size(); ++i)
            if (!record.fields[i].empty()) {
                errors_.push_back("Строка " + std::to_string(record.line) + ": лишнее поле " +
                                  inQuotes(record.fields[i]) + " за последним столбцом заголовка");
                return std::nullopt;
            }
        ImportedRow row;
        row.line = record.line;
        row.row = emptyCatalogueRow(type_);
        bool ok = true;
        const std::optional<FibreGroup> group = groupOf(header, record);
        ok = group.has_value();
        // Goes on after a bad group or cell, so that one import reports the bad values of the
        // whole record.
        for (std::size_t c = 0; c < layout_.columns.size(); ++c) {
            // Group and fibre count have position -1 and were dealt with by groupOf; without this
            // skip the cast below would turn -1 into a huge index.
            if (layout_.positions[c] < 0) continue;
            const std::optional<double> value = number(header, record, c);
            if (!value) {
                ok = false;
                continue;
            }
            row.row.values[static_cast<std::size_t>(layout_.positions[c])] = *value;
        }
        if (!ok) return std::nullopt;
        row.group = *group;
        return row;
    }

    // Messages use a decimal comma, whatever separator the spreadsheet has.
    std::string kilonewtons(double rating) const { return formatGeneral(rating, ",") + " кН"; }

    // Rating blocks, weakest first, each with one row per group.
    CatalogueTable sorted(const std::vector<ImportedRow>& rows) {
        const std::size_t ratingPosition =
            static_cast<std::size_t>(cataloguePositionOf(type_, CatalogueField::ratedLoad));
        // The outer map puts the blocks in order of rating, whatever the order of the records.
        // Ratings are compared exactly, so 7 and 7.01 make two blocks. The pointers lead into
        // rows, which must stay unchanged while blocks is in use.
        std::map<double, std::map<FibreGroup, const ImportedRow*>> blocks;
        for (const ImportedRow& row : rows) {
            const double rating = row.row.values[ratingPosition];
            // emplace leaves an existing entry alone: the first row with this rating and group
            // stays, and place leads to it, which supplies the earlier line for the message.
            const auto [place, added] = blocks[rating].emplace(row.group, &row);
            if (!added)
                errors_.push_back("Строка " + std::to_string(row.line) + ": номинал " + kilonewtons(rating) +
                                  " и группа волокон " + std::to_string(row.group) + " уже есть в строке " +
                                  std::to_string(place->second->line));
        }
        CatalogueTable table;
        table.type = type_;
        for (const auto& [rating, groups] : blocks) {
            // The rows must go out in group order, because a table row does not store its group:
            // catalogueRowPlace derives it from the row's index.
            for (FibreGroup g = format_.firstSlot; g < format_.firstSlot + format_.rowsPerRating; ++g) {
                const auto found = groups.find(g);
                if (found != groups.end()) {
                    table.rows.push_back(found->second->row);
                    continue;
                }
                std::string lines;
                for (const auto& [other, row] : groups)
                    lines += (lines.empty() ? "" : ", ") + std::to_string(row->line);
                errors_.push_back("Номинал " + kilonewtons(rating) + (groups.size() == 1 ? " (строка " : " (строки ") +
                                  lines + "): нет строки группы волокон " + groupText(type_, g));
                // The filler keeps the block at full length, so the rows after it stay in step.
                // The error just added makes run throw instead of returning this table.
                table.rows.push_back(emptyCatalogueRow(type_));
            }
        }
        // Integer division counts whole blocks: 50 rows at 4 per block give 12, as the 2 slots
        // left over cannot hold another.
        const std::size_t capacity = static_cast<std::size_t>(catalogueRowCapacity(type_) / format_.rowsPerRating);
        if (blocks.size() > capacity)
            errors_.push_back("Номиналов " + std::to_string(blocks.size()) + ", а в каталог " +
                              std::string(cableTypeDefinition(type_).name) + " помещается не больше " +
                              std::to_string(capacity));
        return table;
    }

    CableType type_;
    const CatalogueFormat& format_;
    CsvLayout layout_;
    std::string text_;
    std::vector<std::string> errors_;
};

}  // namespace

std::string exportCatalogueCsv(const CatalogueTable& table, std::string_view decimalSeparator) {
    const CsvLayout layout = csvLayout(table.type);
    const std::size_t written = layout.columns.size() - 1;  // without the fibre count
    std::string text;
    // The Russian names written here come from the layout that import matches against, which lets
    // an exported sheet be imported again.
    for (std::size_t c = 0; c < written; ++c) text += (c ? ";" : "") + std::string(layout.columns[c].name);
    text += kCsvLineEnd;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        for (std::size_t c = 0; c < written; ++c) {
            if (c) text += ';';
            // The group is worked out from the row's index. Its column has position -1, so it has
            // to be caught before the lookup by position below.
            if (c == layout.group)
                text += std::to_string(catalogueRowPlace(table.type, r).group);
            else
                text += formatExact(table.rows[r].values.at(static_cast<std::size_t>(layout.positions[c])),
                                    decimalSeparator);
        }
        text += kCsvLineEnd;
    }
    return text;
}

CatalogueTable importCatalogueCsv(std::string_view bytes, CableType type) { return Importer(bytes, type).run(); }

CatalogueTable importCatalogueCsvFile(const std::filesystem::path& file, CableType type) {
    return importCatalogueCsv(
        readTextFile(file, kMaxCatalogueCsvBytes, {"Файл таблицы", "файлу таблицы", "файл таблицы"}), type);
}

}  // namespace cablesel
