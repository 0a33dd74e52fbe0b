/*
 * Turns a catalogue slot into the text of its line number.
 */
#pragma once

#include <string>

#include "engine/CableCatalogue.h"

namespace cablesel::cli {

inline std::string catalogueLineText(int slot, CableType type) { return std::to_string(catalogueLineOf(slot, type)); }

}  // namespace cablesel::cli
