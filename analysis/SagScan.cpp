/*
 * Finds, for one catalogue row at a time, the sag ranges where the design tension stays below the
 * permissible load and the ground clearance suffices. The constructor prepares the request and
 * climate of each sag once and groups neighbouring sags of equal climate into stretches; row scans
 * then only read this shared data. A scan first settles pass or fail at the points, by binary
 * search where it can, then bisects between neighbours that differ and intersects the ranges of
 * the two checks. Engine faults travel as text inside the checks, so a bad sag does not stop the
 * scan.
 */
#include "analysis/SagScan.h"

#include <algorithm>
#include <utility>

#include "analysis/RowEvaluation.h"
#include "engine/CheckedArithmetic.h"
#include "engine/DesignChecks.h"

namespace cablesel {
namespace {

// Far above the thermal expansion of any cable (about 1e-5 1/°C), and small
// enough that no load case shrinks the cable to nothing.
constexpr double kLargestPlausibleExpansion = 1e-3;

// Equality is exact on purpose: a tiny difference merely starts another stretch and costs one more
// search. A coefficient that varies with the sag but were left out here would let a search run
// across a climate change.
bool sameClimate(const ClimateCoefficients& a, const ClimateCoefficients& b) {
    return a.windPressure == b.windPressure && a.icingWindPressure == b.icingWindPressure &&
           a.windNonUniformity == b.windNonUniformity && a.spanFactor == b.spanFactor &&
           a.heightWindFactor == b.heightWindFactor && a.dragCoefficient == b.dragCoefficient &&
           a.iceThickness == b.iceThickness && a.iceHeightFactor == b.iceHeightFactor &&
           a.iceDiameterFactor == b.iceDiameterFactor;
}

// A larger sag makes a longer cable, hence lower tensions and deeper sags in
// every case, only where span, weight, stiffness and the loads are positive.
bool searchHolds(const DesignRequest& request, const CatalogueRow& row) {
    return request.span > 0 && row.massPerKm > 0 && row.elasticModulus > 0 && row.crossSection > 0 &&
           row.diameter >= 0 && row.thermalExpansion > -kLargestPlausibleExpansion &&
           row.thermalExpansion < kLargestPlausibleExpansion;
}

// Narrows [lo, hi], where the check passes at one end only, to at most the
// bisection width; returns the end where it passes.
template <typename Passes>
double bisect(double lo, double hi, bool passesAtLo, Passes passes) {
    // The check at lo keeps its original result and the check at hi the opposite one, so the
    // change stays between them. A scan step of 0.01 takes seven halvings: 0.01 / 128 is about
    // 0.00008, below the width of 0.0001.
    while (Ext(hi) - lo > Ext(kSagBisectionWidth)) {
        const double middle = ((Ext(lo) + hi) / 2).stored();
        (passes(middle) == passesAtLo ? lo : hi) = middle;
    }
    return passesAtLo ? lo : hi;
}

using Check = bool SagChecks::*;

// The intervals where one check passes: runs of passing points, each end
// refined to the passing end of its change (change[i] lies between point i
// and point i + 1).
std::vector<SagInterval> passingIntervals(const std::vector<SagPoint>& points, const std::vector<SagChecks>& checks,
                                          Check check, const std::vector<double>& change) {
    std::vector<SagInterval> intervals;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        if (!(checks[i].*check)) continue;
        size_t j = i;
        while (j + 1 < n && checks[j + 1].*check) ++j;
        // For checks fail, pass, pass, fail the run is points 1 to 2 and the interval is change[0]
        // to change[2]. A run that touches either end of the scan has no change there and stops at
        // the scanned point itself.
        intervals.push_back(
            {i == 0 ? points[i].sagPercent : change[i - 1], j + 1 == n ? points[j].sagPercent : change[j]});
        i = j;
    }
    return intervals;
}

std::vector<SagInterval> bothPass(const std::vector<SagInterval>& a, const std::vector<SagInterval>& b) {
    std::vector<SagInterval> both;
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const double from = std::max(a[i].from, b[j].from);
        const double to = std::min(a[i].to, b[j].to);
        if (from <= to) both.push_back({from, to});
        // The interval that ends first cannot meet anything further on, so it is the one to leave.
        // With a = [1, 5] and b = [2, 3], [4, 6] this yields [2, 3] and [4, 5]. Both lists must be
        // ascending and free of overlaps.
        if (a[i].to < b[j].to)
            ++i;
        else
            ++j;
    }
    return both;
}

}  // namespace

SagPoint sagPointAt(const DesignRequest& request, double sagPercent) {
    SagPoint point;
    point.sagPercent = sagPercent;
    try {
        // The climate is derived from the request already changed to this sag, so the order
        // matters. When a step raises, the climate keeps its defaults and must not be used;
        // requestError is what tells callers so.
        point.request = withSagPercent(request, sagPercent);
        checkReducedHeight(point.request);
        point.climate = deriveClimateCoefficients(point.request);
    } catch (const EngineError& error) {
        point.requestError = error.what();
    }
    return point;
}

SagFigures sagFiguresAt(const CatalogueRow& row, const SagPoint& point, const SagCriteria& criteria) {
    const RowEvaluation evaluation = evaluateCandidate(row, point.request, point.climate);
    return {designTensionOf(criteria.layout, evaluation.maxTension),
            groundClearanceOf(point.request.suspensionHeight, criteria.groundRise, largestVerticalSagOf(evaluation))};
}

SagChecks checkSag(const CatalogueRow& row, const SagPoint& point, const SagCriteria& criteria) {
    SagChecks checks;
    if (point.requestError) {
        checks.error = point.requestError;
        checks.requestError = true;
        return checks;
    }
    try {
        const SagFigures figures = sagFiguresAt(row, point, criteria);
        // Both results are set only after the figures exist, so a fault leaves both false. The
        // limits differ: a tension equal to the permissible load fails, a clearance equal to the
        // required one passes.
        checks.tension = figures.designTension < row.maxPermissibleLoad;
        checks.clearance = figures.clearance >= criteria.clearance;
    } catch (const EngineError& error) {
        checks.error = error.what();
    }
    return checks;
}

SagScan::SagScan(const DesignRequest& request, const SagCriteria& criteria, const std::vector<double>& sags)
    : request_(request), criteria_(criteria) {
    points_.reserve(sags.size());
    for (const double sag : sags) points_.push_back(sagPointAt(request, sag));
    for (size_t i = 0; i < points_.size(); ++i) {
        if (points_[i].requestError) continue;
        // A point with a request error belongs to no stretch and also breaks the current one, as
        // last + 1 then no longer equals i. Points 0 and 1 of equal climate, a fault at 2 and a
        // good point 3 give the stretches 0–1 and 3–3.
        if (!stretches_.empty() && stretches_.back().last + 1 == i &&
            sameClimate(points_[i - 1].climate, points_[i].climate))
            stretches_.back().last = i;
        else
            stretches_.push_back({i, i});
    }
}

SagWindowRow SagScan::scanRow(const CatalogueRow& row) const {
    if (searchHolds(request_, row))
        if (const std::optional<std::vector<SagChecks>> checks = checksBySearch(row))
            if (std::optional<SagWindowRow> result = refine(row, *checks, false)) return *std::move(result);
    return scanRowAtEveryPoint(row);
}

SagWindowRow SagScan::scanRowAtEveryPoint(const CatalogueRow& row) const {
    // Dereferencing is sound because refine gives nullopt only when told that not every point was
    // checked.
    return *refine(row, checksAtEveryPoint(row), true);
}

std::vector<SagChecks> SagScan::checksAtEveryPoint(const CatalogueRow& row) const {
    std::vector<SagChecks> checks;
    checks.reserve(points_.size());
    for (const SagPoint& point : points_) checks.push_back(checkSag(row, point, criteria_));
    return checks;
}

std::optional<std::vector<SagChecks>> SagScan::checksBySearch(const CatalogueRow& row) const {
    std::vector<SagChecks> checks(points_.size());
    std::vector<bool> checked(points_.size());
    bool raised = false;
    const auto at = [&](size_t i) -> const SagChecks& {
        // Results are kept, so the clearance search reuses the points that the tension search has
        // already evaluated.
        if (!checked[i]) {
            checks[i] = checkSag(row, points_[i], criteria_);
            checked[i] = true;
            raised = raised || checks[i].error.has_value();
        }
        return checks[i];
    };
    // The first point of the stretch where `holds` does, past its end when
    // none; holds turns only from false to true along the stretch.
    const auto firstWhere = [&](const Stretch& stretch, auto holds) -> std::optional<size_t> {
        // In a stretch 10 to 14 where the check holds from 12, the search starts with hi = 15,
        // sees 12 hold and 11 not, and returns 12. If it holds nowhere the result is 15, which the
        // loop below reads as no point passing.
        size_t lo = stretch.first;
        size_t hi = stretch.last + 1;
        while (lo < hi) {
            const size_t middle = lo + (hi - lo) / 2;
            const bool result = holds(at(middle));
            if (raised) return std::nullopt;
            if (result)
                hi = middle;
            else
                lo = middle + 1;
        }
        return lo;
    };
    for (const Stretch& stretch : stretches_) {
        const std::optional<size_t> tensionPasses = firstWhere(stretch, [](const SagChecks& c) { return c.tension; });
        if (!tensionPasses) return std::nullopt;
        const std::optional<size_t> clearanceFails =
            firstWhere(stretch, [](const SagChecks& c) { return !c.clearance; });
        if (!clearanceFails) return std::nullopt;
        for (size_t i = stretch.first; i <= stretch.last; ++i) {
            checks[i].tension = i >= *tensionPasses;
            checks[i].clearance = i < *clearanceFails;
        }
    }
    // Outside the stretches the request itself fails; no row is evaluated.
    for (size_t i = 0; i < points_.size(); ++i)
        if (points_[i].requestError) checks[i] = checkSag(row, points_[i], criteria_);
    return checks;
}

std::optional<SagWindowRow> SagScan::refine(const CatalogueRow& row, const std::vector<SagChecks>& checks,
                                            bool everyPointChecked) const {
    SagWindowRow result;
    for (const SagChecks& c : checks)
        if (c.error) {
            result.error = c.error;
            break;
        }
    // The search has only seen the request's own faults, which the points
    // show; any other fault means the points may hide faults too.
    const bool pointsFailed = result.error.has_value();
    // Set when a bisection meets a row fault, or a request fault although no point had one.
    // Results found by search are then given up, since they rest on the row evaluating without
    // faults.
    bool unforeseen = false;
    const auto checkAt = [&](double sag) {
        const SagChecks c = checkSag(row, sagPointAt(request_, sag), criteria_);
        if (c.error) {
            if (!result.error) result.error = c.error;
            if (!c.requestError || !pointsFailed) unforeseen = true;
        }
        return c;
    };

    const size_t n = points_.size();
    // Entries stay 0 where the check does not change; passingIntervals reads only those at a
    // change.
    std::vector<double> tensionChange(n);
    std::vector<double> clearanceChange(n);
    for (size_t i = 0; i + 1 < n; ++i) {
        const double lo = points_[i].sagPercent;
        const double hi = points_[i + 1].sagPercent;
        if (checks[i].tension != checks[i + 1].tension)
            tensionChange[i] = bisect(lo, hi, checks[i].tension, [&](double sag) { return checkAt(sag).tension; });
        if (checks[i].clearance != checks[i + 1].clearance)
            clearanceChange[i] =
                bisect(lo, hi, checks[i].clearance, [&](double sag) { return checkAt(sag).clearance; });
        if (unforeseen && !everyPointChecked) return std::nullopt;
    }

    const std::vector<SagInterval> tension = passingIntervals(points_, checks, &SagChecks::tension, tensionChange);
    const std::vector<SagInterval> clearance =
        passingIntervals(points_, checks, &SagChecks::clearance, clearanceChange);
    // Intersecting refined ranges finds windows narrower than a scan step. If tension passes from
    // 2.0021 and clearance holds up to 2.0063, neither 2.00 nor 2.01 passes both checks, yet the
    // window between them is reported.
    result.windows = bothPass(tension, clearance);
    if (!tension.empty()) result.tensionFrom = tension.front().from;
    if (!clearance.empty()) result.clearanceTo = clearance.back().to;
    return result;
}

}  // namespace cablesel
