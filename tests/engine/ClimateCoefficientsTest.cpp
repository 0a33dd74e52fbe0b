/*
 * Checks how a design request is turned into climate coefficients, and the trace that explains
 * each one. Requests are built directly, apart from the defaults, which are parsed from texts. The
 * tables of cases probe both sides of the breakpoints and regions outside the tables. The last
 * test runs the derivation with and without a trace, compares the coefficients byte by byte, and
 * checks the step recorded for each coefficient.
 */
#include <cstring>
#include <optional>

#include <gtest/gtest.h>

#include "engine/CalculationTrace.h"
#include "engine/ClimateCoefficients.h"

using namespace cablesel;

namespace {

// Sets only the fields given here; the rest of the request keeps its defaults. No text is parsed,
// so values such as region -1 reach the derivation unchecked.
DesignRequest requestWith(int windRegion, int icingRegion, double span, double reducedHeight, TerrainKind terrain) {
    DesignRequest request;
    request.windRegion = windRegion;
    request.icingRegion = icingRegion;
    request.span = span;
    request.reducedHeight = reducedHeight;
    request.terrain = terrain;
    return request;
}

TEST(ClimateCoefficients, WindowDefaults) {
    const ClimateCoefficients c = deriveClimateCoefficients(parseDesignRequest(InputTexts{}, "."));
    EXPECT_EQ(c.windPressure, 500);
    // A quarter of the wind pressure: 0.25 · 500 = 125.
    EXPECT_EQ(c.icingWindPressure, 125);
    EXPECT_EQ(c.windNonUniformity, 1.0);
    EXPECT_EQ(c.spanFactor, 1.2);
    EXPECT_EQ(c.heightWindFactor, 1.0);
    EXPECT_EQ(c.dragCoefficient, 1.2);
    EXPECT_EQ(c.iceThickness, 15);
    EXPECT_EQ(c.iceHeightFactor, 1.0);
    EXPECT_EQ(c.iceDiameterFactor, 0.95);
}

TEST(ClimateCoefficients, WindRegions) {
    struct Case {
        int region;
        double pressure, icingPressure, nonUniformity;
    };
    // The non-uniformity follows the icing pressure, not the region number: up to and including
    // 200 it is 1.0, so region 4 still has 1.0 and region 5, at 250, has 0.88. Regions 0, 8 and -1
    // are not in the table and give a pressure of 0 without an error, and a pressure of 0 falls in
    // the first step, 1.0.
    const Case cases[] = {
        {1, 400, 100, 1.0},     {2, 500, 125, 1.0},   {3, 650, 162.5, 1.0}, {4, 800, 200, 1.0}, {5, 1000, 250, 0.88},
        {6, 1250, 312.5, 0.83}, {7, 1500, 375, 0.76}, {0, 0, 0, 1.0},       {8, 0, 0, 1.0},     {-1, 0, 0, 1.0},
    };
    for (const auto& c : cases) {
        const ClimateCoefficients k = deriveClimateCoefficients(requestWith(c.region, 2, 50, 10, TerrainKind::open));
        EXPECT_EQ(k.windPressure, c.pressure) << c.region;
        EXPECT_EQ(k.icingWindPressure, c.icingPressure) << c.region;
        EXPECT_EQ(k.windNonUniformity, c.nonUniformity) << c.region;
    }
}

TEST(ClimateCoefficients, IceRegions) {
    // As with wind, a region outside 1 to 7 gives 0 rather than an error.
    const std::pair<int, double> cases[] = {{1, 10}, {2, 15}, {3, 20}, {4, 25}, {5, 30},
                                            {6, 35}, {7, 40}, {0, 0},  {8, 0}};
    for (const auto& [region, thickness] : cases)
        EXPECT_EQ(deriveClimateCoefficients(requestWith(2, region, 50, 10, TerrainKind::open)).iceThickness, thickness)
            << region;
}

TEST(ClimateCoefficients, SpanFactorBreakpoints) {
    // A step includes its upper bound: 50 m still has 1.2 and 50.01 m has 1.1. The first step is
    // open downwards, so -10 is accepted, and the last is open upwards.
    const std::pair<double, double> cases[] = {{-10, 1.2},     {0, 1.2},    {50, 1.2},     {50.01, 1.1}, {100, 1.1},
                                               {100.01, 1.05}, {150, 1.05}, {150.01, 1.0}, {1e6, 1.0}};
    for (const auto& [span, factor] : cases)
        EXPECT_EQ(deriveClimateCoefficients(requestWith(2, 2, span, 10, TerrainKind::open)).spanFactor, factor) << span;
}

TEST(ClimateCoefficients, HeightAndTerrainBreakpoints) {
    struct Case {
        double height;
        double open, below, above, ice;
    };
    // Wind and ice use separate steps over the same height. From 25 to 25.01 m the ice factor goes
    // from 1.0 to 1.4 while the wind factors stay put; from 15 to 15.01 m it is the other way
    // round. Changing one table must not move the breakpoints of the other.
    const Case cases[] = {
        {-20, 1.0, 0.65, 0.4, 1.0},  {15, 1.0, 0.65, 0.4, 1.0},   {15.01, 1.25, 0.85, 0.55, 1.0},
        {20, 1.25, 0.85, 0.55, 1.0}, {25, 1.5, 1.1, 0.8, 1.0},    {25.01, 1.5, 1.1, 0.8, 1.4},
        {30, 1.5, 1.1, 0.8, 1.4},    {40, 1.5, 1.1, 0.8, 1.6},    {50, 1.7, 1.3, 1.0, 1.6},
        {60, 1.7, 1.3, 1.0, 1.8},    {70, 1.85, 1.45, 1.15, 1.8}, {70.01, 1.85, 1.45, 1.15, 2.0},
        {80, 1.85, 1.45, 1.15, 2.0}, {100, 2.0, 1.6, 1.25, 2.0},  {100.5, 2.25, 1.9, 1.55, 2.0},
        {150, 2.25, 1.9, 1.55, 2.0},
    };
    for (const auto& c : cases) {
        // Only the terrain varies within a case, so the four wind checks read across one row of
        // the table.
        const auto at = [&](TerrainKind terrain) {
            return deriveClimateCoefficients(requestWith(2, 2, 50, c.height, terrain));
        };
        EXPECT_EQ(at(TerrainKind::open).heightWindFactor, c.open) << c.height;
        EXPECT_EQ(at(TerrainKind::obstaclesBelowPoles).heightWindFactor, c.below) << c.height;
        EXPECT_EQ(at(TerrainKind::obstaclesAbovePoles).heightWindFactor, c.above) << c.height;
        // An unlisted terrain has no column and gives a factor of 0 at each height tested, not an
        // error.
        EXPECT_EQ(at(TerrainKind::unlisted).heightWindFactor, 0) << c.height;
        EXPECT_EQ(at(TerrainKind::open).iceHeightFactor, c.ice) << c.height;
    }
}

// The step each coefficient came from, as a reviewer reads it off the
// tables: the key, and the bounds of the step that holds it.
TEST(ClimateCoefficients, TraceNamesTheStepOfEachCoefficient) {
    using enum CoefficientSource;
    using std::nullopt;
    // One case checks one coefficient, so that a failure message names the step that is wrong.
    struct Case {
        const char* what;
        DesignRequest request;
        // A pointer to member selects the trace entry to check, which lets one loop serve entries
        // of different coefficients.
        CoefficientStep ClimateTrace::*coefficient;
        // Initialised in the order source, key, above, upTo, share, found. The lower bound is
        // exclusive and the upper inclusive; nullopt marks a side without a bound, or a source
        // that has no interval.
        CoefficientStep step;
    };
    // The expected keys below repeat the expression 15 - 1.0 / 3, because keys are compared
    // exactly and a rounded 14.67 would not match.
    const DesignRequest defaults = requestWith(2, 2, 50, 15 - 1.0 / 3, TerrainKind::open);
    const Case cases[] = {
        {"wind region", defaults, &ClimateTrace::windPressure, {byRegion, 2, nullopt, nullopt, 0, true}},
        {"wind region 8",
         requestWith(8, 2, 50, 10, TerrainKind::open),
         &ClimateTrace::windPressure,
         {byRegion, 8, nullopt, nullopt, 0, false}},
        {"icing wind pressure", defaults, &ClimateTrace::icingWindPressure, {share, 500, nullopt, nullopt, 0.25, true}},
        {"non-uniformity by the icing pressure",
         defaults,
         &ClimateTrace::windNonUniformity,
         {byInterval, 125, nullopt, 200, 0, true}},
        {"non-uniformity, region 7",
         requestWith(7, 2, 50, 10, TerrainKind::open),
         &ClimateTrace::windNonUniformity,
         {byInterval, 375, 360, 400, 0, true}},
        {"span 50 m", defaults, &ClimateTrace::spanFactor, {byInterval, 50, nullopt, 50, 0, true}},
        {"span 50.01 m",
         requestWith(2, 2, 50.01, 10, TerrainKind::open),
         &ClimateTrace::spanFactor,
         {byInterval, 50.01, 50, 100, 0, true}},
        {"span 200 m: the open last step",
         requestWith(2, 2, 200, 10, TerrainKind::open),
         &ClimateTrace::spanFactor,
         {byInterval, 200, 150, nullopt, 0, true}},
        {"reduced height, wind",
         defaults,
         &ClimateTrace::heightWindFactor,
         {byInterval, 15 - 1.0 / 3, nullopt, 15, 0, true}},
        {"reduced height 45 m, wind",
         requestWith(2, 2, 50, 45, TerrainKind::obstaclesBelowPoles),
         &ClimateTrace::heightWindFactor,
         {byInterval, 45, 40, 60, 0, true}},
        {"unlisted terrain",
         requestWith(2, 2, 50, 10, TerrainKind::unlisted),
         &ClimateTrace::heightWindFactor,
         {byInterval, 10, nullopt, nullopt, 0, false}},
        {"drag", defaults, &ClimateTrace::dragCoefficient, {constant, 0, nullopt, nullopt, 0, true}},
        {"icing region", defaults, &ClimateTrace::iceThickness, {byRegion, 2, nullopt, nullopt, 0, true}},
        {"reduced height, ice",
         defaults,
         &ClimateTrace::iceHeightFactor,
         {byInterval, 15 - 1.0 / 3, nullopt, 25, 0, true}},
        {"reduced height 70.01 m, ice",
         requestWith(2, 2, 50, 70.01, TerrainKind::open),
         &ClimateTrace::iceHeightFactor,
         {byInterval, 70.01, 70, nullopt, 0, true}},
        {"ice diameter", defaults, &ClimateTrace::iceDiameterFactor, {constant, 0, nullopt, nullopt, 0, true}},
    };
    for (const Case& c : cases) {
        ClimateTrace trace;
        const ClimateCoefficients traced = deriveClimateCoefficients(c.request, &trace);
        const ClimateCoefficients plain = deriveClimateCoefficients(c.request);
        // Compares raw bytes, so that the trace may not alter even the last bit of a coefficient.
        // This relies on ClimateCoefficients having no padding; a new member that brings some
        // would need a comparison by field.
        EXPECT_EQ(std::memcmp(&traced, &plain, sizeof plain), 0) << c.what;
        const CoefficientStep& step = trace.*c.coefficient;
        EXPECT_EQ(step.source, c.step.source) << c.what;
        // The key is recorded even when the lookup fails: region 8 keeps its 8.
        EXPECT_EQ(step.key, c.step.key) << c.what;
        EXPECT_EQ(step.above, c.step.above) << c.what;
        EXPECT_EQ(step.upTo, c.step.upTo) << c.what;
        // Only a coefficient derived from another has a share: the icing pressure records key 500
        // and share 0.25, while the other sources leave it at 0.
        EXPECT_EQ(step.share, c.step.share) << c.what;
        // Tells a coefficient of 0 from a missing table entry: region 8 and unlisted terrain must
        // record false.
        EXPECT_EQ(step.found, c.step.found) << c.what;
    }
}

}  // namespace
