/*
 * Turns the user's texts and a sag range into a table of sag windows per candidate row, a
 * recommended sag, or the points of a chart for one row. Both entry points validate the parameters
 * before loading the design, then take their figures from the same sag evaluation, so chart and
 * table rest on the same comparison. The recommendation is made last, because it needs the windows
 * of the finished rows in their order.
 */
#include "analysis/SagWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "analysis/LoadedDesign.h"
#include "analysis/Progression.h"
#include "analysis/RowEvaluation.h"
#include "analysis/SagScan.h"
#include "engine/CheckedArithmetic.h"

namespace cablesel {
namespace {

constexpr double kMaxSagPercent = 100;

Ext widthOf(const SagInterval& window) { return Ext(window.to) - window.from; }

}  // namespace

void checkSagWindowParameters(const SagWindowParameters& p) {
    // The conditions are written as negated comparisons so that a NaN, which compares false with
    // everything, is rejected too.
    if (!(p.clearance > 0)) throw EngineError("Требуемый габарит до земли должен быть больше 0 м");
    if (!(p.sagFrom > 0)) throw EngineError("Начальная стрела провиса должна быть больше 0 %");
    if (!(p.sagFrom < p.sagTo)) throw EngineError("Начальная стрела провиса должна быть меньше конечной");
    if (!(p.sagTo <= kMaxSagPercent)) throw EngineError("Конечная стрела провиса должна быть не больше 100 %");
}

SagWindow computeSagWindow(const InputTexts& texts, const CalculationOptions& options,
                           const SagWindowParameters& parameters) {
    checkSagWindowParameters(parameters);
    const LoadedDesign design = loadDesign(texts, options, CheckedRequest::anySag);
    // The range was checked to lie within 100 %, so at a step of 0.01 there are at most about
    // 10,000 sags. The count limit is therefore out of reach and the result is dereferenced
    // without a test.
    const std::vector<double> sags =
        *progressionTo(parameters.sagFrom, kSagScanStep, parameters.sagTo, std::numeric_limits<std::size_t>::max());
    const SagScan scan(design.request, {design.layout, parameters.clearance, parameters.groundRise}, sags);

    SagWindow window;
    window.clearance = parameters.clearance;
    window.groundRise = parameters.groundRise;
    // The order of the slots becomes the order of the rows, and recommendSag takes the first row
    // that has a window.
    for (const int slot : candidateSlots(design)) {
        const CatalogueRow row = design.catalogue.row(slot);
        SagWindowRow r = scan.scanRow(row);
        r.slot = slot;
        r.rating = row.ratedLoad;
        window.rows.push_back(std::move(r));
    }
    window.recommended = recommendSag(window.rows);
    return window;
}

std::vector<SagCurvePoint> computeSagCurve(const InputTexts& texts, const CalculationOptions& options,
                                           const SagWindowParameters& parameters, int slot, int intervals) {
    checkSagWindowParameters(parameters);
    const LoadedDesign design = loadDesign(texts, options, CheckedRequest::anySag);
    const std::vector<int> slots = candidateSlots(design);
    if (std::find(slots.begin(), slots.end(), slot) == slots.end())
        throw EngineError("Строка " + std::to_string(slot) + " каталога не входит в группу волокон");
    const CatalogueRow row = design.catalogue.row(slot);
    const SagCriteria criteria{design.layout, parameters.clearance, parameters.groundRise};
    // At least one interval keeps the division below from meeting zero; a count of 0 or less gives
    // just the two ends of the range.
    const int n = std::max(intervals, 1);
    const Ext width = Ext(parameters.sagTo) - parameters.sagFrom;

    std::vector<SagCurvePoint> curve;
    for (int k = 0; k <= n; ++k) {
        // Each by its product, and the range's end exactly.
        const double sag = k == n ? parameters.sagTo : (Ext(parameters.sagFrom) + width * k / n).stored();
        SagCurvePoint point;
        point.sagPercent = sag;
        const SagPoint at = sagPointAt(design.request, sag);
        if (!at.requestError) {
            try {
                const SagFigures figures = sagFiguresAt(row, at, criteria);
                point.utilisationPercent = percentOf(figures.designTension, row.maxPermissibleLoad);
                point.clearance = figures.clearance;
            } catch (const EngineError&) {
                // A gap in the curve; the table names the row's first error.
            }
        }
        curve.push_back(point);
    }
    return curve;
}

std::optional<RecommendedSag> recommendSag(const std::vector<SagWindowRow>& rows) {
    for (const SagWindowRow& row : rows) {
        // A later row is looked at only when this one has no window at all, however narrow that
        // window is.
        if (row.windows.empty()) continue;
        const SagInterval* widest = &row.windows.front();
        for (const SagInterval& w : row.windows)
            if (widthOf(w) > widthOf(*widest)) widest = &w;
        return RecommendedSag{row.slot, row.rating, recommendedSagPercent(*widest)};
    }
    return std::nullopt;
}

double recommendedSagPercent(const SagInterval& window) {
    const double middle = ((Ext(window.from) + window.to) / 2).stored();
    // The nearest multiples lie next to the middle's hundredths; one more on
    // each side covers the rounding of that product.
    const long double hundredths = std::floor(100.0L * middle);
    std::optional<double> nearest;
    long double nearestDistance = 0;
    for (long double k = hundredths - 1; k <= hundredths + 2; ++k) {
        const double multiple = static_cast<double>(k) / 100;  // the double nearest to k hundredths
        // For the window [1.503, 1.53] the middle is 1.5165 and k runs from 150 to 153: 1.50 falls
        // outside, and 1.52 lies nearer than 1.51 or 1.53. The window [2.0021, 2.0063] holds no
        // multiple, so its middle, 2.0042, is returned.
        if (multiple < window.from || multiple > window.to) continue;
        const long double distance = std::fabs(static_cast<long double>(multiple) - middle);
        // As k ascends, the strict comparison leaves the smaller multiple in place on a tie.
        if (!nearest || distance < nearestDistance) {
            nearest = multiple;
            nearestDistance = distance;
        }
    }
    return nearest.value_or(middle);
}

}  // namespace cablesel
