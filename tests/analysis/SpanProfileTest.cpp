/*
 * Checks the span profile, which gives the sag, the tension and the ground clearance of one cable
 * in each load case, and the two curves drawn from it. The figures are compared with a worked
 * example, with the main calculation and with the rating table, so that the three views of a
 * design cannot drift apart. Further tests cover how the cable is chosen and which error a bad
 * input gives. The curve tests need no catalogue: they compare points with the formula of the
 * parabola and with the geometry of the supports.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/RatingTable.h"
#include "analysis/SpanProfile.h"
#include "engine/EngineError.h"
#include "tests/support/AnalysisDesigns.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/ExampleRow.h"
#include "tests/support/RecordingSink.h"

using namespace cablesel;
using cablesel::testing::errorOf;
using cablesel::testing::kExampleCatalogues;
using cablesel::testing::kLaterRowFault;
using cablesel::testing::kShippedCatalogues;
using cablesel::testing::kSixDecimals;
using cablesel::testing::nothingFits;
using cablesel::testing::RecordingSink;
using cablesel::testing::shippedDesigns;
using cablesel::testing::textsWith;

namespace {

// Returns a reference into the table, so the caller has to keep the table in a variable for as
// long as it uses the row.
const RatingRow& rowOfSlot(const RatingTable& table, int slot) {
    for (const RatingRow& row : table.rows)
        if (row.slot == slot) return row;
    // Throwing keeps a wrong slot from being compared as if it were a row.
    throw std::runtime_error("no row of slot " + std::to_string(slot));
}

// Walks the default request through the example catalogue, and asks for the clearance verdict in
// its three states: held, missed and not asked for.
TEST(SpanProfile, WorkedExampleOfTheDefaultInputs) {
    SpanProfileParameters parameters;
    parameters.groundRise = 1.5;
    parameters.clearance = 6;
    // No rating is set, so the profile takes the cable that the calculation selects: 4 kN in slot
    // 6.
    const SpanProfile profile = computeSpanProfile(InputTexts{}, kExampleCatalogues, parameters);
    EXPECT_EQ(profile.slot, 6);
    EXPECT_EQ(profile.rating, 4);
    EXPECT_EQ(profile.span, 50);
    EXPECT_EQ(profile.suspensionHeight, 15);
    EXPECT_EQ(profile.groundRise, 1.5);
    EXPECT_EQ(profile.clearance, 6);
    // The ice without wind hangs deepest (see the rating table's example):
    // 15 − 1.5 − 2.138086 m above the ground at mid-span.
    EXPECT_EQ(profile.deepestCase, LoadCase::iceOnly);
    EXPECT_NEAR(profile.largestVerticalSag, 2.138086, kSixDecimals);
    EXPECT_NEAR(profile.lowestClearance, 11.361914, kSixDecimals);
    EXPECT_EQ(profile.clearanceHolds, true);
    // 11.4 m is just more than the 11.361914 m left above the ground, so the verdict turns while
    // the sag stays as it was.
    parameters.clearance = 11.4;
    EXPECT_EQ(computeSpanProfile(InputTexts{}, kExampleCatalogues, parameters).clearanceHolds, false);
    // Without a required clearance the verdict is absent, which is not the same as false: nothing
    // was asked, so nothing was missed.
    parameters.clearance.reset();
    EXPECT_EQ(computeSpanProfile(InputTexts{}, kExampleCatalogues, parameters).clearanceHolds, std::nullopt);

    // Without ice or wind all the load is vertical.
    const ProfileCase& plus50 = profile.cases[2];
    // The case is reached by its index, so its name is checked first; a change of order would
    // otherwise compare the wrong figures.
    EXPECT_EQ(plus50.loadCase, LoadCase::plus50);
    EXPECT_EQ(plus50.temperature, 50);
    EXPECT_EQ(plus50.verticalSag, plus50.sag);
    // Wind turns the plane of the sag away from the vertical.
    const ProfileCase& windOnly = profile.cases[5];
    EXPECT_EQ(windOnly.loadCase, LoadCase::windOnly);
    EXPECT_LT(windOnly.verticalSag, windOnly.sag);
}

// Runs the main calculation and the profile on each shipped design and expects equal figures, not
// merely close ones.
TEST(SpanProfile, SagsAndTensionsAreThoseOfTheCalculation) {
    for (const auto& c : shippedDesigns()) {
        SCOPED_TRACE(c.what);
        RecordingSink sink;
        const CalculationResult calculation = runCalculation(c.texts, sink, kShippedCatalogues);
        SpanProfileParameters parameters;
        parameters.groundRise = 2;
        // Where nothing fits, the row the calculation shows, by its rating.
        if (calculation.noCableFits) parameters.rating = calculation.rating;
        // The ground rise of 2 m matters to the clearance at the end of the test; the sags and
        // tensions have to match a calculation that knows nothing of it.
        const SpanProfile profile = computeSpanProfile(c.texts, kShippedCatalogues, parameters);
        EXPECT_EQ(profile.rating, calculation.rating);

        // Both lists follow the order of the profile's cases, since one index runs through all
        // three. A load case added or moved has to be added or moved here too.
        const ResultField sags[] = {ResultField::maxSag,     ResultField::plus5Sag,   ResultField::plus50Sag,
                                    ResultField::minus50Sag, ResultField::iceOnlySag, ResultField::windOnlySag};
        const ResultField tensions[] = {ResultField::maxTension,     ResultField::plus5Tension,
                                        ResultField::plus50Tension,  ResultField::minus50Tension,
                                        ResultField::iceOnlyTension, ResultField::windOnlyTension};
        for (std::size_t i = 0; i < kLoadCaseCount; ++i) {
            EXPECT_EQ(profile.cases[i].sag, calculation.value(sags[i])) << i;
            EXPECT_EQ(profile.cases[i].tension, calculation.value(tensions[i])) << i;
            // The vertical sag is the vertical part of a sag that wind may tilt, so it can equal
            // the whole sag but not exceed it.
            EXPECT_LE(profile.cases[i].verticalSag, profile.cases[i].sag) << i;
        }

        // The deepest vertical sag is the rating table's, and the clearance
        // is what is left of the height above the risen ground.
        const RatingTable table = computeRatingTable(c.texts, kShippedCatalogues);
        // The table is looked up by the profile's slot, so the two results are compared for the
        // same cable.
        const RatingRow& row = rowOfSlot(table, profile.slot);
        EXPECT_EQ(profile.largestVerticalSag, row.largestVerticalSag);
        // Finds the deepest case again from the list, which ties the summary figure to the cases
        // it sums up as well as to the rating table.
        const double deepest =
            std::max_element(profile.cases.begin(), profile.cases.end(), [](const auto& a, const auto& b) {
                return a.verticalSag < b.verticalSag;
            })->verticalSag;
        EXPECT_EQ(profile.largestVerticalSag, deepest);
        // The 2 is the ground rise set above. The tolerance allows for subtractions made in
        // another order, which may round differently in the last bits.
        EXPECT_NEAR(profile.lowestClearance, profile.suspensionHeight - 2 - profile.largestVerticalSag, 1e-12);
    }
}

// A rating picks the row directly; without one the calculation has to select a cable, and its
// failures come through as the profile's own errors.
TEST(SpanProfile, RowChoiceAndErrors) {
    SpanProfileParameters weakest;
    weakest.rating = 3;
    EXPECT_EQ(computeSpanProfile(InputTexts{}, kShippedCatalogues, weakest).slot, 1);

    // Each helper sets one field and leaves the others at their defaults, so a case can fail for
    // one reason alone.
    const auto withRating = [](double kN) {
        SpanProfileParameters p;
        p.rating = kN;
        return p;
    };
    const auto withClearance = [](double m) {
        SpanProfileParameters p;
        p.clearance = m;
        return p;
    };
    const struct {
        const char* what;
        InputTexts texts;
        CalculationOptions options;
        SpanProfileParameters parameters;
        std::string error;
    } cases[] = {
        {"nothing selected",
         nothingFits(),
         kShippedCatalogues,
         {},
         "Расчёт не выбрал кабель: укажите номинал кабеля для профиля пролёта"},
        {"a rating the group lacks",
         InputTexts{},
         {",", CABLESEL_SHIPPED_DATA_DIR},
         withRating(4.5),
         "В группе волокон нет кабеля на 4,5 кН"},
        {"a clearance of 0", InputTexts{}, kShippedCatalogues, withClearance(0),
         "Требуемый габарит до земли должен быть больше 0 м"},
        {"a negative clearance", InputTexts{}, kShippedCatalogues, withClearance(-1),
         "Требуемый габарит до земли должен быть больше 0 м"},
        {"a fault in a later row the search reaches",
         InputTexts{},
         kLaterRowFault,
         {},
         "Invalid floating point operation"},
        {"a malformed span",
         textsWith([](InputTexts& t) { t.span = "5O"; }),
         kShippedCatalogues,
         {},
         "'5O' is not a valid floating point value"},
    };
    // The texts are compared whole. The missing rating is written with the request's decimal
    // separator: 4.5 under a comma reads as 4,5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorOf([&] { computeSpanProfile(c.texts, c.options, c.parameters); }), c.error);
    }
}

// The curves the charts draw.

TEST(SpanCurves, LevelSpanIsTheUsualParabola) {
    // Ten intervals give eleven points, both supports included, which puts the sixth at mid-span.
    const std::vector<ProfilePoint> curve = cableCurve(50, 15, 15, 2, 10);
    ASSERT_EQ(curve.size(), 11u);
    for (const ProfilePoint& p : curve) {
        SCOPED_TRACE(p.distance);
        // The sag times 4x(L − x)/L², taken from the height of the supports. At 5 m that is 2 × 4
        // × 5 × 45 / 2500 = 0.72 m, so the cable hangs at 14.28 m; at 25 m it is the full 2 m.
        EXPECT_NEAR(p.height, 15 - 4 * 2 * p.distance * (50 - p.distance) / (50 * 50), 1e-12);
    }
    EXPECT_EQ(curve[5].distance, 25);
    EXPECT_EQ(curve[5].height, 13);
    // No sag: a straight line between the supports.
    for (const ProfilePoint& p : cableCurve(40, 12, 12, 0, 4)) EXPECT_EQ(p.height, 12);
}

// With supports at different heights the sag is measured from the lower one, so the lowest point
// moves off mid-span towards it.
TEST(SpanCurves, InclinedSpanHangsItsSagBelowTheLowerSupport) {
    const struct {
        const char* what;
        double length, from, to, sag;
        int intervals;
    } cases[] = {
        {"the lower pole last, 40 steps", 75.2, 13, 10, 4.72, 40},
        {"the lower pole first, 3 steps", 60, 10, 14, 0.5, 3},
        {"a rise larger than the sag", 45.5, 12, 20, 0.3, 7},
        {"no sag", 40, 12, 12.5, 0, 2},
        {"one step asked for, none", 30, 9, 11, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ProfilePoint> curve = cableCurve(c.length, c.from, c.to, c.sag, c.intervals);
        // The ends must be exactly the supports, with no rounding, or the drawn cable would miss
        // its poles. This holds with 0 intervals too.
        EXPECT_EQ(curve.front().distance, 0);
        EXPECT_EQ(curve.front().height, c.from);
        EXPECT_EQ(curve.back().distance, c.length);
        EXPECT_EQ(curve.back().height, c.to);
        // The lowest point seldom falls on an even step, so it has to be put among the others in
        // its place by distance.
        EXPECT_TRUE(std::is_sorted(curve.begin(), curve.end(),
                                   [](const auto& a, const auto& b) { return a.distance < b.distance; }));
        // However few the steps, the lowest point is among the points: the
        // sag under the lower support, nearer to it.
        const auto lowest = std::min_element(curve.begin(), curve.end(),
                                             [](const auto& a, const auto& b) { return a.height < b.height; });
        // In the first case the lower support is at 10 m and the sag is 4.72 m, so some point has
        // to lie at 5.28 m.
        EXPECT_NEAR(lowest->height, std::min(c.from, c.to) - c.sag, 1e-12);
        // Measures from whichever support is lower. On a parabola the distances go as the square
        // roots of the depths: 4.72 m below one support and 7.72 m below the other puts the lowest
        // point about 33.0 m from the lower end of the 75.2 m span, short of half.
        const double fromLower = c.from < c.to ? lowest->distance : c.length - lowest->distance;
        EXPECT_LE(fromLower, c.length / 2);
        // Between the supports the cable never climbs above the higher one, even where the rise is
        // larger than the sag.
        for (const ProfilePoint& p : curve) EXPECT_LE(p.height, std::max(c.from, c.to) + 1e-12);
    }
}

// The ground follows a parabola of its own, zero at both supports. A quarter of the way along 60 m
// it has reached 4 × 1.5 × 15 × 45 / 3600 = 1.125 m.
TEST(SpanCurves, GroundRisesToMidSpan) {
    const std::vector<ProfilePoint> rise = groundCurve(60, 1.5, 4);
    ASSERT_EQ(rise.size(), 5u);
    const double heights[] = {0, 1.125, 1.5, 1.125, 0};
    for (std::size_t i = 0; i < rise.size(); ++i) {
        EXPECT_EQ(rise[i].distance, 15.0 * static_cast<double>(i));
        EXPECT_EQ(rise[i].height, heights[i]);
    }
    // A negative rise is a dip: the middle one of three points lies 2 m below the feet of the
    // supports.
    EXPECT_EQ(groundCurve(60, -2, 2)[1].height, -2);
}

}  // namespace
