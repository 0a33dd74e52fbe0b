#pragma once

#include <cstdint>

#include "engine/CableType.h"

namespace cablesel {

// Fibre-count group: the first catalogue slot the search visits. ZV cables
// have groups 1 to 5, QR cables 0 to 5.
using FibreGroup = int;

// The group of the count in the table of the type's family; 0 for a count
// above every group.
FibreGroup fibreGroupOf(CableType type, std::int32_t fibreCount);

// The fibre counts of a group of the type's family: from 1 for its first
// group, else from the bound of the group below plus 1, up to its bound.
struct FibreCountRange {
    std::int32_t from = 0;
    std::int32_t upTo = 0;
};
FibreCountRange fibreCountsOf(CableType type, FibreGroup group);

}  // namespace cablesel
