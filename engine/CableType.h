#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace cablesel {

// The code follows the type's name, not its place in the window's list.
enum class CableType { zv1 = 0, zv2 = 1, qr1 = 2, qr2 = 3 };

// Types of one family share the line layout of their catalogue files and the
// fibre-count groups.
enum class CableFamily { zv, qr };

// How one cable type lays out its catalogue file.
struct CatalogueFormat {
    const char* fileName = "";
    int valuesPerLine = 0;
    int firstSlot = 0;             // slot of the file's first line
    int rowsPerRating = 0;         // lines of one rating block: one per fibre group
    int ratingBlocksSearched = 0;  // candidates of a fibre group, weakest first

    // Lines that hold every candidate of every group.
    constexpr int linesNeeded() const { return rowsPerRating * ratingBlocksSearched; }
};

// Everything that tells one cable type from another.
struct CableTypeDefinition {
    CableType type;
    std::string_view name;  // as typed and listed in the window
    CableFamily family;
    CatalogueFormat catalogue;
    double selectionFactor;  // the search compares this share of maxTension
};

// The cable types in code order. QR-1 compares the tension itself.
inline constexpr auto kCableTypes = std::to_array<CableTypeDefinition>({
    // type, name, family, {file, values per line, first slot, rows per rating, rating blocks}, factor
    {CableType::zv1, "ZV-1", CableFamily::zv, {"zv1.txt", 8, 1, 5, 10}, 0.95},
    {CableType::zv2, "ZV-2", CableFamily::zv, {"zv2.txt", 8, 1, 5, 5}, 0.95},
    {CableType::qr1, "QR-1", CableFamily::qr, {"qr1.txt", 11, 0, 6, 2}, 1.0},
    {CableType::qr2, "QR-2", CableFamily::qr, {"qr2.txt", 11, 0, 6, 4}, 0.95},
});
static_assert(
    [] {
        for (std::size_t code = 0; code < kCableTypes.size(); ++code)
            if (static_cast<std::size_t>(kCableTypes[code].type) != code) return false;
        return true;
    }(),
    "kCableTypes is indexed by the CableType code");

// The order of the window's list, which is not the code order.
inline constexpr std::array kCableTypeListOrder = {CableType::zv2, CableType::zv1, CableType::qr1, CableType::qr2};
static_assert(kCableTypeListOrder.size() == kCableTypes.size());

// The definition of a type; raises EngineError for a code outside the table.
const CableTypeDefinition& cableTypeDefinition(CableType type);

// The type named exactly by the text (case and blanks count); none for any
// other text.
std::optional<CableType> listedCableType(std::string_view text);

// The type named exactly by the text; ZV-1 for any other text, which the
// request's checks then refuse.
CableType cableTypeFromText(std::string_view text);

inline bool isQrFamily(CableType type) { return cableTypeDefinition(type).family == CableFamily::qr; }

}  // namespace cablesel
