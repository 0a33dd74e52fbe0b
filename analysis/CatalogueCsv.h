#pragma once

#include <string>
#include <string_view>

#include "analysis/CatalogueTable.h"

namespace cablesel {

// Far above a full catalogue (51 lines), and still read at once.
inline constexpr std::size_t kMaxCatalogueCsvBytes = std::size_t{1024} * 1024;

// The table as a spreadsheet: a header of the Russian column names, then one
// record per row in the file's order: rating, fibre group, the fields, and
// the positions no field takes ("Позиция 2"). Fields separated by ";",
// numbers with the given decimal separator, each the shortest that reads back
// as itself; UTF-8, lines ending with CR LF as spreadsheets write them.
std::string exportCatalogueCsv(const CatalogueTable& table, std::string_view decimalSeparator);

// Reads a spreadsheet of the type's cables: UTF-8 or Windows-1251, fields
// separated by ";", "," or TAB, numbers with a decimal comma or point, a
// header naming the columns in Russian or English (the rating, the fibre
// group or the fibre count, every field; the unused positions may be left
// out and are 0 then), the rows in any order. Sorts the rows into rating
// blocks, weakest first, each with one row per fibre group. Raises
// EngineError listing every problem, one per line, each with its line.
CatalogueTable importCatalogueCsv(std::string_view bytes, CableType type);

// Reads the file (a regular file of at most kMaxCatalogueCsvBytes) and
// imports it.
CatalogueTable importCatalogueCsvFile(const std::filesystem::path& file, CableType type);

}  // namespace cablesel
