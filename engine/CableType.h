#pragma once

namespace cablesel {

enum class CableType { zv1 = 0, zv2 = 1, qr1 = 2, qr2 = 3 };

inline constexpr bool isQrFamily(CableType type) { return type == CableType::qr1 || type == CableType::qr2; }

// Terrain types A, B and C of the wind-load tables; 0 for any other text.
enum class TerrainKind { unlisted = 0, open = 1, obstaclesBelowPoles = 2, obstaclesAbovePoles = 3 };

// Fibre-count group, 0 to 5: the first catalogue slot searched.
using FibreGroup = int;

}  // namespace cablesel
