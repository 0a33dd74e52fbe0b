#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace cablesel {

// from + k × step for k = 0, 1, … while below `to`, each by its product so
// that no rounding accumulates, then `to` itself; nullopt when that would
// be more than maxPoints points. step > 0 and from ≤ to.
std::optional<std::vector<double>> progressionTo(double from, long double step, double to, std::size_t maxPoints);

}  // namespace cablesel
