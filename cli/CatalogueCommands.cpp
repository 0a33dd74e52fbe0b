/*
 * Carries out one parsed catalogue command and turns its outcome into an exit status. Import takes
 * its own path, because its source is a CSV table; show, check and export first read the catalogue
 * file into a CatalogueTable and work from that. Text and JSON builders draw on the same table,
 * row places and problem list, so both forms describe the same data. Engine and design file errors
 * raised on the way are caught in runCatalogueCommand and reported by fail.
 */
#include "cli/CatalogueCommands.h"

#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analysis/CatalogueCheck.h"
#include "analysis/CatalogueCsv.h"
#include "analysis/CatalogueTable.h"
#include "cli/JsonReport.h"
#include "cli/Options.h"
#include "cli/TextTable.h"
#include "design/AtomicFile.h"
#include "design/DesignFileError.h"
#include "engine/EngineError.h"
#include "engine/NumberText.h"

namespace cablesel::cli {
namespace {

using nlohmann::ordered_json;

// "Диаметр, мм" as the name over the unit.
TextTable::Column columnOf(std::string_view name) {
    // The last ", " is the split, so commas earlier in a name stay in it: "A, B, мм" gives "A, B"
    // over "мм". The 2 skips the comma and the space. A name without ", " gets an empty unit.
    const std::size_t comma = name.rfind(", ");
    if (comma == std::string_view::npos) return {std::string(name), "", TextTable::Align::right};
    return {std::string(name.substr(0, comma)), std::string(name.substr(comma + 2)), TextTable::Align::right};
}

// Finds the zero-based positions of a catalogue line that no named field claims, in ascending
// order. With 5 values per line and fields at 0, 1 and 3 the result is 2 and 4. The position is
// used as an index without a check, so cataloguePositionOf must stay below valuesPerLine.
std::vector<int> unusedPositions(CableType type) {
    std::vector<bool> taken(static_cast<std::size_t>(catalogueFormat(type).valuesPerLine), false);
    for (const CatalogueFieldName& field : kCatalogueFieldNames)
        taken[static_cast<std::size_t>(cataloguePositionOf(type, field.field))] = true;
    std::vector<int> unused;
    for (std::size_t p = 0; p < taken.size(); ++p)
        if (!taken[p]) unused.push_back(static_cast<int>(p));
    return unused;
}

std::string fibresText(CableType type, FibreGroup group) {
    const FibreCountRange counts = fibreCountsOf(type, group);
    return std::to_string(counts.from) + "–" + std::to_string(counts.upTo);
}

// Heads the text output of both show and check. The row count comes from the table, the searched
// range from the type's format, so the two numbers are independent of each other.
std::string summaryLine(const CatalogueTable& table, const std::filesystem::path& file) {
    const CatalogueFormat& format = catalogueFormat(table.type);
    return "Каталог " + std::string(cableTypeDefinition(table.type).name) + ": " + file.string() + ", строк " +
           std::to_string(table.rows.size()) + "; подбор просматривает строки 1–" +
           std::to_string(format.linesNeeded()) + " (блоков номиналов — " +
           std::to_string(format.ratingBlocksSearched) + ", в каждом " + std::to_string(format.rowsPerRating) +
           " строк, по одной на группу волокон)\n";
}

// Cells are pushed in the order the columns are declared: five fixed ones, the named fields, the
// unused positions, the search mark. A column added in one place needs its cell at the same place
// in the loop, or values land under the wrong heading.
std::string tableText(const CatalogueTable& table, const std::filesystem::path& file, std::string_view separator) {
    std::vector<TextTable::Column> columns = {{"Строка", "", TextTable::Align::right},
                                              {"Слот", "", TextTable::Align::right},
                                              {"Блок", "", TextTable::Align::right},
                                              {"Группа", "", TextTable::Align::right},
                                              {"Волокон", "", TextTable::Align::right}};
    for (const CatalogueFieldName& field : kCatalogueFieldNames) columns.push_back(columnOf(field.name));
    const std::vector<int> unused = unusedPositions(table.type);
    for (const int p : unused) columns.push_back({std::string(unusedPositionName(p)), "", TextTable::Align::right});
    columns.push_back({"Подбор", "", TextTable::Align::left});
    // Columns without a unit, the fixed ones among them, get a single space, so TextTable receives
    // a non-empty unit for every column.
    for (TextTable::Column& column : columns)
        if (column.unit.empty()) column.unit = " ";
    TextTable text(columns);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const CatalogueRowPlace place = catalogueRowPlace(table.type, r);
        // The block counts from zero in the place and from one in the output; slot and group are
        // printed as they are.
        std::vector<std::string> cells = {std::to_string(table.lineOf(r)), std::to_string(place.slot),
                                          std::to_string(place.block + 1), std::to_string(place.group),
                                          fibresText(table.type, place.group)};
        for (const CatalogueFieldName& field : kCatalogueFieldNames)
            cells.push_back(formatExact(table.value(r, field.field), separator));
        // Positions without a field are printed too, so a value in one of them is visible to the
        // reader.
        for (const int p : unused)
            cells.push_back(formatExact(table.rows[r].values[static_cast<std::size_t>(p)], separator));
        cells.emplace_back(place.reached ? "просматривает" : "не просматривает");
        text.addRow(std::move(cells));
    }
    return summaryLine(table, file) + text.text();
}

// Gives the rows that tableText shows, but values stay JSON numbers, so the decimal separator
// plays no part here. It also reports restNotRead, which the text form leaves out. The ordered
// type keeps keys in the order they are set, so moving an assignment changes the output.
ordered_json tableJson(const CatalogueTable& table, const std::filesystem::path& file) {
    const CatalogueFormat& format = catalogueFormat(table.type);
    ordered_json json = jsonObject();
    json["type"] = cableTypeDefinition(table.type).name;
    json["file"] = file.string();
    json["rowsPerRating"] = format.rowsPerRating;
    json["ratingBlocksSearched"] = format.ratingBlocksSearched;
    json["linesNeeded"] = format.linesNeeded();
    json["restNotRead"] = table.restNotRead;
    ordered_json rows = ordered_json::array();
    const std::vector<int> unused = unusedPositions(table.type);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const CatalogueRowPlace place = catalogueRowPlace(table.type, r);
        const FibreCountRange counts = fibreCountsOf(table.type, place.group);
        ordered_json row = jsonObject();
        row["line"] = table.lineOf(r);
        row["slot"] = place.slot;
        row["ratingBlock"] = place.block + 1;
        row["fibreGroup"] = place.group;
        ordered_json fibres = jsonObject();
        fibres["from"] = counts.from;
        fibres["upTo"] = counts.upTo;
        row["fibres"] = std::move(fibres);
        row["searched"] = place.reached;
        for (const CatalogueFieldName& field : kCatalogueFieldNames)
            row[std::string(field.jsonKey)] = table.value(r, field.field);
        ordered_json positions = jsonObject();
        // Keys are one-based positions written as strings: the value at index 2 goes under "3".
        for (const int p : unused) positions[std::to_string(p + 1)] = table.rows[r].values[static_cast<std::size_t>(p)];
        row["unusedPositions"] = std::move(positions);
        rows.push_back(std::move(row));
    }
    json["rows"] = std::move(rows);
    return json;
}

std::string severityName(CatalogueSeverity severity) {
    return severity == CatalogueSeverity::error ? "ошибка" : "предупреждение";
}

// Severity words here are fixed English ones, apart from the Russian names that severityName gives
// the text output.
ordered_json problemsJson(const CatalogueTable& table, const std::vector<CatalogueProblem>& problems) {
    ordered_json list = ordered_json::array();
    for (const CatalogueProblem& p : problems) {
        ordered_json item = jsonObject();
        item["severity"] = p.severity == CatalogueSeverity::error ? "error" : "warning";
        // A problem tied to no row or no field gets null, so both keys are present in every item.
        // Both branches are wrapped in ordered_json because the conditional needs one common type.
        item["line"] = p.row ? ordered_json(table.lineOf(*p.row)) : ordered_json(nullptr);
        item["field"] = p.field ? ordered_json(catalogueFieldName(*p.field).jsonKey) : ordered_json(nullptr);
        item["message"] = p.message;
        list.push_back(std::move(item));
    }
    return list;
}

std::size_t countOf(const std::vector<CatalogueProblem>& problems, CatalogueSeverity severity) {
    std::size_t count = 0;
    for (const CatalogueProblem& p : problems) count += p.severity == severity ? 1 : 0;
    return count;
}

// The totals line is added even when the list is empty, so a clean result still reads "Ошибок: 0,
// предупреждений: 0".
std::string problemsText(const std::vector<CatalogueProblem>& problems) {
    std::string text;
    for (const CatalogueProblem& p : problems) text += severityName(p.severity) + ": " + p.message + "\n";
    text += "Ошибок: " + std::to_string(countOf(problems, CatalogueSeverity::error)) +
            ", предупреждений: " + std::to_string(countOf(problems, CatalogueSeverity::warning)) + "\n";
    return text;
}

// Serves check and import alike; file is the catalogue read in the first case and the target in
// the second. Only errors clear "ok": two warnings and no error give ok true with warnings 2.
ordered_json checkJson(const CatalogueTable& table, const std::filesystem::path& file,
                       const std::vector<CatalogueProblem>& problems) {
    ordered_json json = jsonObject();
    json["ok"] = !hasCatalogueError(problems);
    json["type"] = cableTypeDefinition(table.type).name;
    json["file"] = file.string();
    json["errors"] = countOf(problems, CatalogueSeverity::error);
    json["warnings"] = countOf(problems, CatalogueSeverity::warning);
    json["problems"] = problemsJson(table, problems);
    return json;
}

// With --json the failure goes to the output channel as an object, so a program reading the output
// gets JSON there as well. Otherwise the message goes to standard error. The exit status is the
// same either way.
int fail(const CatalogueCommand& command, OutputChannel& out, const std::string& error) {
    if (command.json) {
        out.write(jsonLine(failureJson(error)) + '\n');
    } else {
        std::cerr << error << '\n';
    }
    return kExitFailedCalculation;
}

// Checks the table before touching the target, and writes it only when no error was found;
// warnings do not stop it. Saving comes before any report, so if it throws, no success message has
// been printed and runCatalogueCommand reports the failure alone.
int importCsv(const CatalogueCommand& command, OutputChannel& out) {
    const CatalogueTable table = importCatalogueCsvFile(command.source, command.type);
    // The command's decimal separator goes to the check only; reading the CSV takes no separator
    // from the command.
    const std::vector<CatalogueProblem> problems = checkCatalogue(table, command.decimalSeparator);
    const bool ok = !hasCatalogueError(problems);
    if (ok) saveFileAtomically(command.target, catalogueFileText(table));
    if (command.json) {
        // The path reported is the target even when nothing was saved; "written" tells the two
        // cases apart.
        ordered_json json = checkJson(table, command.target, problems);
        json["written"] = ok;
        out.write(jsonLine(json) + '\n');
    } else {
        // Warnings alone also go to standard error, which leaves the output with just the line
        // about the saved file.
        if (!problems.empty()) std::cerr << problemsText(problems);
        if (ok)
            out.write("Записан каталог " + std::string(cableTypeDefinition(table.type).name) + ": " +
                      command.target.string() + ", строк " + std::to_string(table.rows.size()) + "\n");
        else
            std::cerr << "Файл " << command.target.string() << " не записан: в таблице есть ошибки\n";
    }
    return ok ? kExitDone : kExitFailedCalculation;
}

}  // namespace

// Exceptions other than the two types caught below pass through to the caller.
int runCatalogueCommand(const CatalogueCommand& command, OutputChannel& out) {
    try {
        // Must come before the read below, which would parse the CSV source as a catalogue file.
        if (command.action == CatalogueAction::importCsv) return importCsv(command, out);
        const CatalogueTable table = readCatalogueTable(command.type, command.source);
        switch (command.action) {
            case CatalogueAction::show:
                out.write(command.json ? jsonLine(tableJson(table, command.source)) + '\n'
                                       : tableText(table, command.source, command.decimalSeparator));
                return kExitDone;
            case CatalogueAction::check: {
                const std::vector<CatalogueProblem> problems = checkCatalogue(table, command.decimalSeparator);
                // Findings are a result and not a failure, so they go to the output even when
                // there are errors; the exit status carries the verdict.
                out.write(command.json ? jsonLine(checkJson(table, command.source, problems)) + '\n'
                                       : summaryLine(table, command.source) + problemsText(problems));
                return hasCatalogueError(problems) ? kExitFailedCalculation : kExitDone;
            }
            // A successful export prints nothing; the written file is the whole result.
            case CatalogueAction::exportCsv:
                saveFileAtomically(command.target, exportCatalogueCsv(table, command.decimalSeparator),
                                   SpecialTarget::writeInto);
                return kExitDone;
            // Import has already returned above; the case keeps every action named in the switch.
            case CatalogueAction::importCsv: break;
        }
    } catch (const EngineError& error) {
        return fail(command, out, error.message());
    } catch (const DesignFileError& error) {
        return fail(command, out, error.what());
    }
    return kExitDone;
}

}  // namespace cablesel::cli
