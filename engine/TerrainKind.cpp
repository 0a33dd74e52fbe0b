/*
 * Finds a terrain's kind by comparing the text byte for byte with kTerrains.
 */
#include "engine/TerrainKind.h"

namespace cablesel {

TerrainKind terrainFromText(std::string_view text) {
    TerrainKind terrain = TerrainKind::unlisted;
    for (const TerrainDefinition& definition : kTerrains)
        if (text == definition.name) terrain = definition.kind;
    // Still unlisted if nothing matched, empty text included.
    return terrain;
}

}  // namespace cablesel
