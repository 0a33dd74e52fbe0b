#include "analysis/Progression.h"

#include "engine/CheckedArithmetic.h"

namespace cablesel {

std::optional<std::vector<double>> progressionTo(double from, long double step, double to, std::size_t maxPoints) {
    std::vector<double> points;
    for (long long k = 0;; ++k) {
        const Ext point = Ext(from) + Ext(k) * Ext(step);
        // Compared before it is stored, so that a point beyond `to` never
        // has to fit a double.
        if (!(point < to)) break;
        const double stored = point.stored();
        if (!(stored < to)) break;
        if (points.size() + 1 >= maxPoints) return std::nullopt;
        points.push_back(stored);
    }
    points.push_back(to);
    return points;
}

}  // namespace cablesel
