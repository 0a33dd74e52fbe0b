#include <gtest/gtest.h>

#include "engine/ClimateCoefficients.h"

using namespace cablesel;

namespace {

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
    const std::pair<int, double> cases[] = {{1, 10}, {2, 15}, {3, 20}, {4, 25}, {5, 30},
                                            {6, 35}, {7, 40}, {0, 0},  {8, 0}};
    for (const auto& [region, thickness] : cases)
        EXPECT_EQ(deriveClimateCoefficients(requestWith(2, region, 50, 10, TerrainKind::open)).iceThickness, thickness)
            << region;
}

TEST(ClimateCoefficients, SpanFactorBreakpoints) {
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
    const Case cases[] = {
        {-20, 1.0, 0.65, 0.4, 1.0},  {15, 1.0, 0.65, 0.4, 1.0},   {15.01, 1.25, 0.85, 0.55, 1.0},
        {20, 1.25, 0.85, 0.55, 1.0}, {25, 1.5, 1.1, 0.8, 1.0},    {25.01, 1.5, 1.1, 0.8, 1.4},
        {30, 1.5, 1.1, 0.8, 1.4},    {40, 1.5, 1.1, 0.8, 1.6},    {50, 1.7, 1.3, 1.0, 1.6},
        {60, 1.7, 1.3, 1.0, 1.8},    {70, 1.85, 1.45, 1.15, 1.8}, {70.01, 1.85, 1.45, 1.15, 2.0},
        {80, 1.85, 1.45, 1.15, 2.0}, {100, 2.0, 1.6, 1.25, 2.0},  {100.5, 2.25, 1.9, 1.55, 2.0},
        {150, 2.25, 1.9, 1.55, 2.0},
    };
    for (const auto& c : cases) {
        const auto at = [&](TerrainKind terrain) {
            return deriveClimateCoefficients(requestWith(2, 2, 50, c.height, terrain));
        };
        EXPECT_EQ(at(TerrainKind::open).heightWindFactor, c.open) << c.height;
        EXPECT_EQ(at(TerrainKind::obstaclesBelowPoles).heightWindFactor, c.below) << c.height;
        EXPECT_EQ(at(TerrainKind::obstaclesAbovePoles).heightWindFactor, c.above) << c.height;
        EXPECT_EQ(at(TerrainKind::unlisted).heightWindFactor, 0) << c.height;
        EXPECT_EQ(at(TerrainKind::open).iceHeightFactor, c.ice) << c.height;
    }
}

}  // namespace
