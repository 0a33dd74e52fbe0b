#include "engine/CableCatalogue.h"

#include <cstddef>
#include <span>
#include <string>

#include "engine/CatalogueFile.h"
#include "engine/EngineError.h"
#include "engine/NumberText.h"
#include "engine/ShortDecimal.h"

namespace cablesel {
namespace {

// The column a position of a line goes to; null where the calculation does
// not use the value (it is read and checked all the same).
using Column = std::array<double, kCatalogueCapacity> CableCatalogue::*;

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

struct TypeLayout {
    CatalogueFormat format;
    std::span<const Column> positions;
};

constexpr std::span<const Column> positionsOf(CableFamily family) {
    if (family == CableFamily::qr) return kQrPositions;
    return kZvPositions;
}

// Every type's line holds as many values as its family's positions.
static_assert([] {
    for (const CableTypeDefinition& type : kCableTypes)
        if (positionsOf(type.family).size() != static_cast<std::size_t>(type.catalogue.valuesPerLine)) return false;
    return true;
}());

TypeLayout layoutOf(CableType type) {
    const CableTypeDefinition& definition = cableTypeDefinition(type);
    return {definition.catalogue, positionsOf(definition.family)};
}

constexpr int kMaxValueLength = 64;

// The files write "." whatever the user's regional settings.
constexpr std::string_view kDecimalPoint = ".";

bool isSeparator(int c) { return c >= 0 && c <= 32; }

// The next value's text: separators (line ends included) skipped, then at
// most 64 characters; empty at the end of the data. The text lives in the
// given space until the next value is read.
std::string_view readValueText(CatalogueFile& file, std::array<char, kMaxValueLength>& space) {
    while (isSeparator(file.peek())) file.advance();
    size_t length = 0;
    for (int c = file.peek(); c != CatalogueFile::kEndOfData && !isSeparator(c) && length < space.size();
         c = file.peek()) {
        space[length++] = static_cast<char>(c);
        file.advance();
    }
    return {space.data(), length};
}

void skipRestOfLine(CatalogueFile& file) {
    for (int c = file.peek(); c != CatalogueFile::kEndOfData; c = file.peek()) {
        file.advance();
        if (c == '\n') return;
    }
}

}  // namespace

const CatalogueFormat& catalogueFormat(CableType type) { return cableTypeDefinition(type).catalogue; }

std::string catalogueFileName(CableType type) { return catalogueFormat(type).fileName; }

CatalogueRow CableCatalogue::row(int slot) const {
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

    int slot = layout.format.firstSlot;
    do {
        // A bad value is reported only once its line has been read to the end.
        bool invalidValue = false;
        std::array<char, kMaxValueLength> space;
        for (const Column column : layout.positions) {
            const std::string_view text = readValueText(file, space);
            if (invalidValue || text.empty()) continue;  // a value missing at the end of the data stays 0
            // Short numbers, nearly all of a file, are read inline; the rest by
            // the general reader.
            double value;
            if (!readShortDecimal(text, kDecimalPoint.front(), value) &&
                !parseStoredDecimal(text, kDecimalPoint, value)) {
                invalidValue = true;
                continue;
            }
            if (column) (catalogue.*column)[slot] = value;
        }
        skipRestOfLine(file);
        if (invalidValue) throw EngineError(kInvalidNumericInputText);
        ++catalogue.rowsRead;
        ++slot;
        // Past the last slot the rest of the file is neither read nor refused.
    } while (slot < kCatalogueCapacity && !file.atEnd());
    return catalogue;
}

void checkCatalogueComplete(const CableCatalogue& catalogue) {
    const CatalogueFormat& format = catalogue.format;
    if (catalogue.rowsRead >= format.linesNeeded()) return;
    throw EngineError("Каталог \"" + std::string(format.fileName) + "\" неполон: нужно строк не менее " +
                      std::to_string(format.linesNeeded()) + ", прочитано " + std::to_string(catalogue.rowsRead));
}

}  // namespace cablesel
