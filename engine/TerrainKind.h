#pragma once

#include <array>
#include <string_view>

namespace cablesel {

// Terrain types A, B and C of the wind-load tables; 0 for any other text.
enum class TerrainKind { unlisted = 0, open = 1, obstaclesBelowPoles = 2, obstaclesAbovePoles = 3 };

struct TerrainDefinition {
    TerrainKind kind;
    std::string_view name;  // as typed and listed in the window
};

// The listed terrains, in code order, which is also the window's order.
inline constexpr std::array<TerrainDefinition, 3> kTerrains = {{
    {TerrainKind::open, "открытая местность"},
    {TerrainKind::obstaclesBelowPoles, "с препятствиями ниже опор"},
    {TerrainKind::obstaclesAbovePoles, "с препятствиями выше опор"},
}};

// The terrain named exactly by the text (case and blanks count); unlisted
// for any other text.
TerrainKind terrainFromText(std::string_view text);

}  // namespace cablesel
