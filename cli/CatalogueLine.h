#pragma once

#include <string>

#include "engine/CableType.h"

namespace cablesel::cli {

// The line of the type's catalogue file that fills the slot, counted from 1,
// as the user finds it in the file.
inline int catalogueLineOf(int slot, CableType type) {
    return slot - cableTypeDefinition(type).catalogue.firstSlot + 1;
}

inline std::string catalogueLineText(int slot, CableType type) { return std::to_string(catalogueLineOf(slot, type)); }

}  // namespace cablesel::cli
