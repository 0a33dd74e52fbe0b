#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "engine/CableType.h"

namespace cablesel {

inline constexpr int kCatalogueCapacity = 51;  // row slots 0 to 50

// The catalogue layout of the type (see kCableTypes).
const CatalogueFormat& catalogueFormat(CableType type);

// One cable design.
struct CatalogueRow {
    double ratedLoad = 0;           // kN
    double diameter = 0;            // mm
    double elasticModulus = 0;      // kN/mm²
    double massPerKm = 0;           // kg/km
    double crossSection = 0;        // mm²
    double thermalExpansion = 0;    // 1/°C
    double maxPermissibleLoad = 0;  // kN
};

// The fields of CatalogueRow, in its order.
enum class CatalogueField {
    ratedLoad,
    diameter,
    elasticModulus,
    massPerKm,
    crossSection,
    thermalExpansion,
    maxPermissibleLoad
};
inline constexpr int kCatalogueFieldCount = 7;

// The position of the field in a line of the type's catalogue, counted from
// 0. The positions no field takes are read as numbers and not used.
int cataloguePositionOf(CableType type, CatalogueField field);

// The 51-slot table of one catalogue file, held column-wise.
struct CableCatalogue {
    CatalogueFormat format;
    int rowsRead = 0;
    std::array<double, kCatalogueCapacity> ratedLoad{};
    std::array<double, kCatalogueCapacity> diameter{};
    std::array<double, kCatalogueCapacity> elasticModulus{};
    std::array<double, kCatalogueCapacity> massPerKm{};
    std::array<double, kCatalogueCapacity> crossSection{};
    std::array<double, kCatalogueCapacity> thermalExpansion{};
    std::array<double, kCatalogueCapacity> maxPermissibleLoad{};

    // Raises EngineError for a slot outside 0 to 50.
    CatalogueRow row(int slot) const;
};

std::string catalogueFileName(CableType type);

// The line of the type's catalogue file that fills the slot, counted from 1,
// as the user finds it in the file.
inline int catalogueLineOf(int slot, CableType type) {
    return slot - cableTypeDefinition(type).catalogue.firstSlot + 1;
}

// Reads the catalogue file of the type from the directory (the working
// directory by default). Throws EngineError with the file system's text.
CableCatalogue loadCableCatalogue(CableType type, const std::filesystem::path& directory = {});

// Refuses a catalogue too short for the row search of its type.
void checkCatalogueComplete(const CableCatalogue& catalogue);

}  // namespace cablesel
