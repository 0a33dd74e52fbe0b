/*
 * Loads a cable catalogue into column arrays indexed by slot, and answers where a field stands on
 * a line. A table for each cable family maps line positions to columns; the loader and the
 * position lookup both use it, so they cannot disagree. Loading accepts a short catalogue and only
 * counts its lines in rowsRead; checkCatalogueComplete is the separate step that refuses one.
 */
#include "engine/CableCatalogue.h"

#include <cstddef>
#include <span>
#include <string>

#include "engine/CatalogueFile.h"
#include "engine/EngineError.h"

namespace cablesel {
namespace {

// The column a position of a line goes to; null where the calculation does
// not use the value (it is read and checked all the same).
using Column = std::array<double, kCatalogueCapacity> CableCatalogue::*;

// Indexed from 0 in the order of the values on a line: the fifth value, index 4, is the diameter.
// The loader walks this table as it reads, so a misplaced entry would send values to the wrong
// column.
constexpr Column kQrPositions[] = {
    &CableCatalogue::ratedLoad,
    nullptr,
    nullptr,
    nullptr,
    &CableCatalogue::diameter,
    nullptr,
    &CableCatalogue::elasticModulus,
    &CableCatalogue::massPerKm,
    &CableCatalogue::crossSection,
    &CableCatalogue::thermalExpansion,
    &CableCatalogue::maxPermissibleLoad,
};

// A ZV line lacks the QR positions 3, 4 and 6.
constexpr Column kZvPositions[] = {
    &CableCatalogue::ratedLoad,        nullptr,
    &CableCatalogue::diameter,         &CableCatalogue::elasticModulus,
    &CableCatalogue::massPerKm,        &CableCatalogue::crossSection,
    &CableCatalogue::thermalExpansion, &CableCatalogue::maxPermissibleLoad,
};

// The span views one of the constant tables above, so a layout can be copied freely.
struct TypeLayout {
    CatalogueFormat format;
    std::span<const Column> positions;
};

// Any family other than qr gets the ZV table.
constexpr std::span<const Column> positionsOf(CableFamily family) {
    if (family == CableFamily::qr) return kQrPositions;
    return kZvPositions;
}

// Every type's line holds as many values as its family's positions.
static_assert([] {
    // A table and a valuesPerLine that disagree stop the build instead of shifting values at run
    // time.
    for (const CableTypeDefinition& type : kCableTypes)
        if (positionsOf(type.family).size() != static_cast<std::size_t>(type.catalogue.valuesPerLine)) return false;
    return true;
}());

TypeLayout layoutOf(CableType type) {
    const CableTypeDefinition& definition = cableTypeDefinition(type);
    return {definition.catalogue, positionsOf(definition.family)};
}

}  // namespace

int cataloguePositionOf(CableType type, CatalogueField field) {
    // Indexed by the enum's value, so the order must stay that of CatalogueField.
    constexpr Column kFieldColumns[] = {
        &CableCatalogue::ratedLoad,          &CableCatalogue::diameter,     &CableCatalogue::elasticModulus,
        &CableCatalogue::massPerKm,          &CableCatalogue::crossSection, &CableCatalogue::thermalExpansion,
        &CableCatalogue::maxPermissibleLoad,
    };
    const std::span<const Column> positions = positionsOf(cableTypeDefinition(type).family);
    const Column column = kFieldColumns[static_cast<std::size_t>(field)];
    // Compares member pointers; an unused position is null and matches no field. The diameter, for
    // example, is found at 4 for QR and at 2 for ZV.
    for (std::size_t position = 0; position < positions.size(); ++position)
        if (positions[position] == column) return static_cast<int>(position);
    return -1;
}

const CatalogueFormat& catalogueFormat(CableType type) { return cableTypeDefinition(type).catalogue; }

std::string catalogueFileName(CableType type) { return catalogueFormat(type).fileName; }

CatalogueRow CableCatalogue::row(int slot) const {
    // Checks only the array bounds: a slot that no line filled is returned as zeros.
    if (slot < 0 || slot >= kCatalogueCapacity)
        throw EngineError("Строки каталога с номером " + std::to_string(slot) + " нет");
    return {ratedLoad[slot],    diameter[slot],         elasticModulus[slot],    massPerKm[slot],
            crossSection[slot], thermalExpansion[slot], maxPermissibleLoad[slot]};
}

CableCatalogue loadCableCatalogue(CableType type, const std::filesystem::path& directory) {
    const TypeLayout& layout = layoutOf(type);
    CableCatalogue catalogue;
    catalogue.format = layout.format;
    const std::filesystem::path name = layout.format.fileName;
    CatalogueFile file(directory.empty() ? name : directory / name);

    // The first line goes to firstSlot, not necessarily to slot 0. Were it 1, slot 0 would stay
    // zero and at most 50 lines would be read.
    int slot = layout.format.firstSlot;
    do {
        // A bad value is reported only once its line has been read to the end.
        bool invalidValue = false;
        std::array<char, kMaxCatalogueValueLength> space;
        for (const Column column : layout.positions) {
            // After a bad value the remaining positions are still consumed, but as plain text, so
            // no further number is parsed or stored.
            if (invalidValue) {
                readCatalogueValueText(file, space);
                continue;
            }
            double value;
            switch (readCatalogueNumber(file, space, value)) {
                case CatalogueValue::missing: break;  // a value missing at the end of the data stays 0
                case CatalogueValue::notANumber: invalidValue = true; break;
                case CatalogueValue::number:
                    // The member pointer picks the array and the slot its element. A null column
                    // drops the number after it has been checked.
                    if (column) (catalogue.*column)[slot] = value;
                    break;
            }
        }
        skipRestOfCatalogueLine(file);
        if (invalidValue) throw EngineError(kInvalidNumericInputText);
        ++catalogue.rowsRead;
        ++slot;
        // Past the last slot the rest of the file is neither read nor refused.
    } while (slot < kCatalogueCapacity && !file.atEnd());
    return catalogue;
}

// Compares a count of lines, not a slot number; exactly linesNeeded lines are enough.
void checkCatalogueComplete(const CableCatalogue& catalogue) {
    const CatalogueFormat& format = catalogue.format;
    if (catalogue.rowsRead >= format.linesNeeded()) return;
    throw EngineError("Каталог \"" + std::string(format.fileName) + "\" неполон: нужно строк не менее " +
                      std::to_string(format.linesNeeded()) + ", прочитано " + std::to_string(catalogue.rowsRead));
}

}  // namespace cablesel
