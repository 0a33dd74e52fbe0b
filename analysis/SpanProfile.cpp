/*
 * Describes one cable row in its span as seen from the side: sag, tension and vertical sag in each
 * load case, the lowest clearance, and the curves for drawing cable and ground. The profile is
 * computed from a loaded design by a single evaluation of the row. The two curve functions share
 * no state with it and work from plain lengths and heights.
 */
#include "analysis/SpanProfile.h"

#include <algorithm>
#include <cmath>

#include "analysis/LoadedDesign.h"
#include "analysis/RowEvaluation.h"
#include "analysis/SagWindow.h"

namespace cablesel {
namespace {

constexpr const char* kNoSelection = "Расчёт не выбрал кабель: укажите номинал кабеля для профиля пролёта";

}  // namespace

void checkSpanProfileParameters(const SpanProfileParameters& parameters) {
    if (parameters.clearance) {
        // The sag window's own check, so that both say the same.
        SagWindowParameters sagWindow;
        // The sag range keeps its defaults, 0.1 to 10, which pass that check, so only the
        // clearance can raise here.
        sagWindow.clearance = *parameters.clearance;
        checkSagWindowParameters(sagWindow);
    }
}

SpanProfile computeSpanProfile(const InputTexts& texts, const CalculationOptions& options,
                               const SpanProfileParameters& parameters) {
    checkSpanProfileParameters(parameters);
    const LoadedDesign design = loadDesign(texts, options);

    SpanProfile profile;
    // A given rating is looked up directly; only without one does the row come from the
    // calculation's selection, which raises kNoSelection's text when there is none.
    profile.slot = parameters.rating ? slotOfRating(design, *parameters.rating, options.decimalSeparator)
                                     : slotOfSelection(design, options, kNoSelection);
    const CatalogueRow row = design.catalogue.row(profile.slot);
    profile.rating = row.ratedLoad;
    profile.span = design.request.span;
    profile.suspensionHeight = design.request.suspensionHeight;
    profile.groundRise = parameters.groundRise;
    profile.clearance = parameters.clearance;

    const RowEvaluation evaluation = evaluateCandidate(row, design.request, design.climate);
    for (std::size_t i = 0; i < kLoadCaseCount; ++i) {
        const LoadCaseLoads& loads = evaluation.loads[i];
        ProfileCase& c = profile.cases[i];
        c.loadCase = loads.loadCase;
        c.temperature = loads.temperature;
        c.sag = evaluation.values.value(loads.sagField);
        c.tension = evaluation.values.value(loads.tensionField);
        c.verticalSag = verticalSagOf(evaluation, loads);
        // The first case always sets the maximum, so the 0 it starts from never competes with a
        // real value. The strict comparison keeps the earlier case on a tie.
        if (i == 0 || c.verticalSag > profile.largestVerticalSag) {
            profile.largestVerticalSag = c.verticalSag;
            profile.deepestCase = c.loadCase;
        }
    }
    profile.lowestClearance =
        groundClearanceOf(profile.suspensionHeight, profile.groundRise, profile.largestVerticalSag);
    // The sag window's clearance check.
    if (profile.clearance) profile.clearanceHolds = profile.lowestClearance >= *profile.clearance;
    return profile;
}

std::string_view loadCaseCaption(LoadCase loadCase) {
    switch (loadCase) {
        case LoadCase::maxWindAndIce: return "ветер и гололед, −5 °C";
        case LoadCase::plus5: return "+5 °C";
        case LoadCase::plus50: return "+50 °C";
        case LoadCase::minus50: return "−50 °C";
        case LoadCase::iceOnly: return "гололед без ветра, −5 °C";
        case LoadCase::windOnly: return "ветер без гололеда, −5 °C";
    }
    return {};
}

std::vector<ProfilePoint> cableCurve(double length, double fromHeight, double toHeight, double verticalSag,
                                     int intervals) {
    // y = lowest + a·(x − x₀)², through both supports: a·x₀² and a·(L − x₀)²
    // are the depths of the lowest point under each of them.
    const double lowest = std::min(fromHeight, toHeight) - verticalSag;
    // With supports at 6 and 9 m, a vertical sag of 1 m and a length of 100 m, the lowest height
    // is 5 and the roots are 1 and 2. Then a = 9 / 10000 and x₀ = 33.3, which gives back 6 m at
    // the first pole and 9 m at the second. A negative sag could put a negative number under the
    // root.
    const double rootFrom = std::sqrt(fromHeight - lowest);
    const double rootTo = std::sqrt(toHeight - lowest);
    const double sum = rootFrom + rootTo;
    const double a = sum * sum / (length * length);
    // The sum is 0 only for level supports without sag; the cable is then a straight line, and
    // mid-span avoids dividing 0 by 0.
    const double x0 = sum > 0 ? length * rootFrom / sum : length / 2;
    const auto at = [&](double x) { return ProfilePoint{x, lowest + a * (x - x0) * (x - x0)}; };

    intervals = std::max(intervals, 1);
    std::vector<ProfilePoint> points;
    points.reserve(static_cast<std::size_t>(intervals) + 2);
    for (int i = 0; i <= intervals; ++i) {
        const double x = length * i / intervals;
        const double previous = length * (i - 1) / intervals;
        // Strict comparisons add the lowest point only between two steps, never as a duplicate of
        // one. With x₀ = 33.3, a length of 100 and 4 intervals, it goes between 25 and 50.
        if (i > 0 && previous < x0 && x0 < x) points.push_back(at(x0));
        points.push_back(at(x));
    }
    // The supports themselves, not the formula's rounding of them.
    points.front().height = fromHeight;
    points.back().height = toHeight;
    return points;
}

std::vector<ProfilePoint> groundCurve(double length, double groundRise, int intervals) {
    intervals = std::max(intervals, 1);
    std::vector<ProfilePoint> points;
    points.reserve(static_cast<std::size_t>(intervals) + 1);
    for (int i = 0; i <= intervals; ++i) {
        const double x = length * i / intervals;
        // The factor 4 makes the height equal groundRise at mid-span: a rise of 2 m over 100 m
        // gives 1.5 m at 25 m and 2 m at 50 m. An odd number of intervals has no point at
        // mid-span, so the peak itself is then not among the points.
        points.push_back({x, 4 * groundRise * x * (length - x) / (length * length)});
    }
    return points;
}

}  // namespace cablesel
