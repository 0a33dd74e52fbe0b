#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/SagWindow.h"
#include "engine/CableSelection.h"

namespace cablesel {

// The request at one sag percent with its climate, or the error that the
// request itself meets at that sag (the reduced-height limit).
struct SagPoint {
    double sagPercent = 0;
    DesignRequest request;
    ClimateCoefficients climate;
    std::optional<std::string> requestError;
};

SagPoint sagPointAt(const DesignRequest& request, double sagPercent);

// The two checks of one row at one sag; a fault fails both.
struct SagChecks {
    bool tension = false;
    bool clearance = false;
    std::optional<std::string> error;
    bool requestError = false;  // the fault is the request's, not the row's
};

struct SagCriteria {
    SelectionLayout layout;
    double clearance = 0;   // m, required
    double groundRise = 0;  // m
};

// What the two checks compare at one sag of a point without a request
// error; raises the row's EngineError.
struct SagFigures {
    double designTension = 0;  // kN
    double clearance = 0;      // m
};

SagFigures sagFiguresAt(const CatalogueRow& row, const SagPoint& point, const SagCriteria& criteria);

SagChecks checkSag(const CatalogueRow& row, const SagPoint& point, const SagCriteria& criteria);

// The scan of one request over a range of sags, row by row. Within a
// stretch of the range where the climate stays the same, a longer cable
// (a larger sag) only lowers every tension and deepens every sag, so the
// tension check can only turn from failing to passing there and the
// clearance check only from passing to failing: a binary search finds the
// same changes as checking every point. A row for which that does not hold
// (non-physical values), or whose evaluation raises anywhere, is checked at
// every point.
class SagScan {
public:
    SagScan(const DesignRequest& request, const SagCriteria& criteria, const std::vector<double>& sags);

    SagWindowRow scanRow(const CatalogueRow& row) const;

private:
    struct Stretch {
        size_t first = 0;
        size_t last = 0;
    };

    SagWindowRow scanRowAtEveryPoint(const CatalogueRow& row) const;
    std::vector<SagChecks> checksAtEveryPoint(const CatalogueRow& row) const;
    std::optional<std::vector<SagChecks>> checksBySearch(const CatalogueRow& row) const;
    // Windows from the checks at the points, each change refined by
    // bisection; nullopt when the checks come from the search and a
    // bisection meets a fault they did not foresee.
    std::optional<SagWindowRow> refine(const CatalogueRow& row, const std::vector<SagChecks>& checks,
                                       bool everyPointChecked) const;

    DesignRequest request_;
    SagCriteria criteria_;
    std::vector<SagPoint> points_;
    std::vector<Stretch> stretches_;
};

}  // namespace cablesel
