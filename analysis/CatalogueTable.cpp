/*
 * Holds a catalogue as rows of plain numbers and ties fields, positions, slots and file lines to
 * one another. value and setValue find a field's position from the table's type, so the type must
 * match the layout of the rows. Slot, block and group are computed from a row's index, which makes
 * the order of the rows part of the data.
 */
#include "analysis/CatalogueTable.h"

#include "engine/EngineError.h"
#include "engine/NumberText.h"

namespace cablesel {
namespace {

// Indexed from 0, so index 1 is "Позиция 2". The English names below follow the same order, and a
// position past 10 makes at() throw.
constexpr std::array<std::string_view, 11> kPositionNames = {
    "Позиция 1", "Позиция 2", "Позиция 3", "Позиция 4",  "Позиция 5",  "Позиция 6",
    "Позиция 7", "Позиция 8", "Позиция 9", "Позиция 10", "Позиция 11",
};
constexpr std::array<std::string_view, 11> kPositionEnglishNames = {
    "position-1", "position-2", "position-3", "position-4",  "position-5",  "position-6",
    "position-7", "position-8", "position-9", "position-10", "position-11",
};

std::size_t positionOf(CableType type, CatalogueField field) {
    return static_cast<std::size_t>(cataloguePositionOf(type, field));
}

}  // namespace

// Looks the name up by the enum's number, so kCatalogueFieldNames must keep the order of
// CatalogueField.
const CatalogueFieldName& catalogueFieldName(CatalogueField field) {
    return kCatalogueFieldNames.at(static_cast<std::size_t>(field));
}

std::string_view unusedPositionName(int position) { return kPositionNames.at(static_cast<std::size_t>(position)); }

std::string_view unusedPositionEnglishName(int position) {
    return kPositionEnglishNames.at(static_cast<std::size_t>(position));
}

double CatalogueTable::value(std::size_t row, CatalogueField field) const {
    return rows.at(row).values.at(positionOf(type, field));
}

void CatalogueTable::setValue(std::size_t row, CatalogueField field, double value) {
    rows.at(row).values.at(positionOf(type, field)) = value;
}

int CatalogueTable::lineOf(std::size_t row) const {
    const int line = rows.at(row).line;
    return line > 0 ? line : static_cast<int>(row) + 1;
}

// With a first slot of 1 and 4 rows per rating, row 6 is slot 7, block 1 and group 3; it is
// reached if more than one block is searched.
CatalogueRowPlace catalogueRowPlace(CableType type, std::size_t row) {
    const CatalogueFormat& format = catalogueFormat(type);
    const int index = static_cast<int>(row);
    CatalogueRowPlace place;
    place.slot = format.firstSlot + index;
    place.block = index / format.rowsPerRating;
    place.group = format.firstSlot + index % format.rowsPerRating;
    place.reached = place.block < format.ratingBlocksSearched;
    return place;
}

CatalogueTableRow emptyCatalogueRow(CableType type) {
    CatalogueTableRow row;
    row.values.assign(static_cast<std::size_t>(catalogueFormat(type).valuesPerLine), 0.0);
    return row;
}

CatalogueTable catalogueTableOf(const CatalogueLines& lines) {
    CatalogueTable table;
    table.type = lines.type;
    table.restNotRead = lines.restNotRead;
    // The braces fill CatalogueTableRow in member order. Four int members stand side by side
    // there, so a swapped pair would still compile.
    for (const CatalogueLine& line : lines.rows)
        table.rows.push_back(
            {line.values, line.firstLine, line.lastLine, line.valuesFound, line.valuesIgnored, line.error});
    return table;
}

CatalogueTable readCatalogueTable(CableType type, const std::filesystem::path& file) {
    return catalogueTableOf(readCatalogueLines(type, file));
}

std::string catalogueFileText(const CatalogueTable& table) {
    std::string text;
    for (const CatalogueTableRow& row : table.rows) {
        for (std::size_t i = 0; i < row.values.size(); ++i) {
            if (i > 0) text += ' ';
            // The point is fixed here, whatever decimal separator messages and spreadsheets use.
            text += formatExact(row.values[i], ".");
        }
        text += '\n';
    }
    return text;
}

// Slots before the first hold no row: a capacity of 40 and a first slot of 1 leave 39 rows.
int catalogueRowCapacity(CableType type) { return kCatalogueCapacity - catalogueFormat(type).firstSlot; }

}  // namespace cablesel
