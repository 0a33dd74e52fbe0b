#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/CableSelection.h"
#include "engine/Calculation.h"

namespace cablesel {

struct SpanProfileParameters {
    double groundRise = 0;            // m, how much higher the ground at mid-span lies than at the poles' feet
    std::optional<double> clearance;  // m, the ground clearance required; above 0 when given
    // The first row of the group with this rating, kN, without a search;
    // by default the row the calculation selects.
    std::optional<double> rating;
};

// One load case of the row as seen from the side.
struct ProfileCase {
    LoadCase loadCase = LoadCase::maxWindAndIce;
    double temperature = 0;  // °C
    double sag = 0;          // m, in the plane of the load
    double tension = 0;      // kN
    double verticalSag = 0;  // m
};

// The span of one row from the side: the poles at the suspension height,
// the cable's lowest point in each load case, and the ground below.
struct SpanProfile {
    int slot = 0;
    double rating = 0;            // kN
    double span = 0;              // m
    double suspensionHeight = 0;  // m
    double groundRise = 0;        // m
    std::optional<double> clearance;
    std::array<ProfileCase, kLoadCaseCount> cases;   // in the calculation's order
    LoadCase deepestCase = LoadCase::maxWindAndIce;  // the first with the largest vertical sag
    double largestVerticalSag = 0;                   // m
    double lowestClearance = 0;                      // m, above the ground at mid-span
    std::optional<bool> clearanceHolds;              // lowestClearance ≥ clearance, when one is given
};

// Raises EngineError for a clearance given but not above 0.
void checkSpanProfileParameters(const SpanProfileParameters& parameters);

// Checks the parameters, then the request and the catalogue; raises
// EngineError for any of theirs, for a rating the group lacks, for no row
// selected when no rating is given, and for the row's arithmetic faults.
SpanProfile computeSpanProfile(const InputTexts& texts, const CalculationOptions& options,
                               const SpanProfileParameters& parameters);

// A short Russian name of the load case, for legends and tables.
std::string_view loadCaseCaption(LoadCase loadCase);

// A point of a span seen from the side: m from its first pole, m above the
// poles' feet.
struct ProfilePoint {
    double distance = 0;
    double height = 0;
};

// The cable in a span of `length` m between suspension points `fromHeight`
// and `toHeight` m high, as its clearance is reckoned: a parabola through
// both points whose lowest point lies `verticalSag` (not below 0) under the
// lower of them; between level supports the usual parabola, lowest at
// mid-span. Points at `intervals` equal steps from pole to pole (at least
// one), the lowest point in its place among them.
std::vector<ProfilePoint> cableCurve(double length, double fromHeight, double toHeight, double verticalSag,
                                     int intervals);

// The ground under a span: at the poles' feet (0) at both ends and
// `groundRise` above them at mid-span, a parabola between; points at
// `intervals` equal steps.
std::vector<ProfilePoint> groundCurve(double length, double groundRise, int intervals);

}  // namespace cablesel
