/*
 * Reads a catalogue file row by row from the type's first slot, so that a bad value leaves a
 * message in its row and reading goes on. One line counter serves the whole read: the value reader
 * advances it through a callback, and the loop once more after skipping the rest of each line.
 */
#include "engine/CatalogueLines.h"

#include <array>

#include "engine/CableCatalogue.h"
#include "engine/CatalogueFile.h"
#include "engine/EngineError.h"

namespace cablesel {

CatalogueLines readCatalogueLines(CableType type, const std::filesystem::path& path) {
    const CatalogueFormat& format = catalogueFormat(type);
    CatalogueLines lines;
    lines.type = type;
    CatalogueFile file(path);
    int line = 1;
    const auto countLineEnd = [&line] { ++line; };

    int slot = format.firstSlot;
    do {
        CatalogueLine row;
        const int startLine = line;
        row.values.assign(static_cast<std::size_t>(format.valuesPerLine), 0.0);
        std::array<char, kMaxCatalogueValueLength> space;
        for (double& value : row.values) {
            const std::string_view text = readCatalogueValueText(file, space, countLineEnd);
            if (text.empty()) continue;
            if (row.valuesFound++ == 0) row.firstLine = line;
            row.lastLine = line;
            // After a failure the row's later values are still counted and located but stay 0, so
            // the first message is kept.
            if (!row.error.empty()) continue;
            try {
                if (!readCatalogueValue(text, value)) {
                    value = 0;
                    row.error = kInvalidNumericInputText;
                }
            } catch (const EngineError& error) {
                value = 0;
                row.error = error.message();
            }
        }
        // With no value found, the row is placed at the line where its reading began.
        if (row.valuesFound == 0) row.firstLine = row.lastLine = startLine;
        skipRestOfCatalogueLine(file, [&row] { ++row.valuesIgnored; });
        ++line;
        lines.rows.push_back(std::move(row));
        ++slot;
    } while (slot < kCatalogueCapacity && !file.atEnd());
    lines.restNotRead = !file.atEnd();
    return lines;
}

}  // namespace cablesel
