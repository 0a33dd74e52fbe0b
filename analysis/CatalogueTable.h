#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CableCatalogue.h"
#include "engine/CatalogueLines.h"
#include "engine/FibreGroup.h"

namespace cablesel {

// The Russian name (with the unit) and the other names of each field of a
// catalogue line, in CatalogueField order: the one home of these names for
// the command line, the spreadsheet and the window.
struct CatalogueFieldName {
    CatalogueField field;
    std::string_view name;         // "Диаметр, мм"
    std::string_view englishName;  // a spreadsheet's header may use it
    std::string_view jsonKey;
};
inline constexpr auto kCatalogueFieldNames = std::to_array<CatalogueFieldName>({
    {CatalogueField::ratedLoad, "Номинал, кН", "rating", "ratedLoad"},
    {CatalogueField::diameter, "Диаметр, мм", "diameter", "diameter"},
    {CatalogueField::elasticModulus, "Модуль упругости, кН/мм²", "elastic-modulus", "elasticModulus"},
    {CatalogueField::massPerKm, "Масса, кг/км", "mass", "massPerKm"},
    {CatalogueField::crossSection, "Сечение, мм²", "cross-section", "crossSection"},
    {CatalogueField::thermalExpansion, "ТКЛР, 1/°C", "thermal-expansion", "thermalExpansion"},
    {CatalogueField::maxPermissibleLoad, "Допустимая нагрузка, кН", "permissible-load", "maxPermissibleLoad"},
});
static_assert(kCatalogueFieldNames.size() == kCatalogueFieldCount);

const CatalogueFieldName& catalogueFieldName(CatalogueField field);

// The name of a position no field takes, counted from 0: "Позиция 2".
std::string_view unusedPositionName(int position);
std::string_view unusedPositionEnglishName(int position);  // "position-2"

// One row of a catalogue: every value of its line by position.
struct CatalogueTableRow {
    std::vector<double> values;  // valuesPerLine values
    // Where the row came from in a file (0 for a row typed or imported), and
    // what the reading found wrong with it; cleared when the row is edited.
    int line = 0;
    int lastLine = 0;
    int valuesFound = 0;
    int valuesIgnored = 0;
    std::string readError;
};

// A catalogue as its file lays it out: the rows in slot order from the
// type's first slot.
struct CatalogueTable {
    CableType type = CableType::zv1;
    std::vector<CatalogueTableRow> rows;
    bool restNotRead = false;  // the file went on after the last slot

    double value(std::size_t row, CatalogueField field) const;
    void setValue(std::size_t row, CatalogueField field, double value);
    // The line the row is on: where it was read, or where it will be written.
    int lineOf(std::size_t row) const;
};

// Where a row sits: its slot, rating block (from 0) and fibre group, and
// whether the search of its type can visit it.
struct CatalogueRowPlace {
    int slot = 0;
    int block = 0;
    FibreGroup group = 0;
    bool reached = false;
};
CatalogueRowPlace catalogueRowPlace(CableType type, std::size_t row);

// A new row of zeros of the type's width.
CatalogueTableRow emptyCatalogueRow(CableType type);

CatalogueTable catalogueTableOf(const CatalogueLines& lines);

// Reads the file as the calculation reads it (readCatalogueLines).
CatalogueTable readCatalogueTable(CableType type, const std::filesystem::path& file);

// The text of the catalogue file: one line per row, the values separated by
// blanks, each the shortest number with "." that reads back as itself.
std::string catalogueFileText(const CatalogueTable& table);

// The most rows a catalogue of the type holds (the slots from its first).
int catalogueRowCapacity(CableType type);

}  // namespace cablesel
