/*
 * Maps fibre counts to groups and back through one table per cable family. Both directions walk
 * the rows upwards, so the bounds must stay in ascending order.
 */
#include "engine/FibreGroup.h"

#include <array>
#include <span>
#include <string>

#include "engine/EngineError.h"

namespace cablesel {
namespace {

// Upper bound of the count (inclusive) and the group; the first row takes
// every count at or below its bound.
struct FibreGroupRow {
    std::int32_t upTo;
    FibreGroup group;
};
constexpr std::array<FibreGroupRow, 6> kQrFibreGroups = {{{16, 0}, {32, 1}, {48, 2}, {72, 3}, {96, 4}, {144, 5}}};
constexpr std::array<FibreGroupRow, 5> kZvFibreGroups = {{{36, 1}, {48, 2}, {72, 3}, {96, 4}, {144, 5}}};

std::span<const FibreGroupRow> fibreGroupsOf(CableFamily family) {
    if (family == CableFamily::qr) return kQrFibreGroups;
    return kZvFibreGroups;
}

}  // namespace

FibreGroup fibreGroupOf(CableType type, std::int32_t fibreCount) {
    // The first bound not below the count decides: 40 fibres in a QR cable pass 16 and 32 and stop
    // at 48, group 2.
    for (const FibreGroupRow& row : fibreGroupsOf(cableTypeDefinition(type).family))
        if (fibreCount <= row.upTo) return row.group;
    return 0;
}

FibreCountRange fibreCountsOf(CableType type, FibreGroup group) {
    std::int32_t from = 1;
    for (const FibreGroupRow& row : fibreGroupsOf(cableTypeDefinition(type).family)) {
        if (row.group == group) return {from, row.upTo};
        // Each group starts one above the bound before it, so QR group 2 covers 33 to 48.
        from = row.upTo + 1;
    }
    throw EngineError("Группы волокон " + std::to_string(group) + " у кабеля " +
                      std::string(cableTypeDefinition(type).name) + " нет");
}

}  // namespace cablesel
