/*
 * Checks the sag curve, which gives utilisation and clearance at evenly spread sags, against the
 * sag window, which gives the edges where those two checks start or stop passing. For each row of
 * a window the curve of the same slot is computed from the same texts and parameters, and every
 * point must fall on the side of the edges that its figures say. A second test covers points
 * without values and arguments that are refused.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/SagWindow.h"
#include "engine/CheckedArithmetic.h"
#include "tests/support/AnalysisDesigns.h"
#include "tests/support/ErrorOf.h"

using namespace cablesel;
using cablesel::testing::errorOf;
using cablesel::testing::kShippedCatalogues;
using cablesel::testing::textsWith;

namespace {

// The curve a chart draws agrees with the row's windows: the design tension
// stays below the permissible load from tensionFrom on, and the clearance
// holds up to clearanceTo (except within the bisection's width of either).
TEST(SagCurve, AgreesWithTheWindowsOfEveryRow) {
    // The parameters are, in order, the required clearance, the ground rise and the first and last
    // sag in percent.
    const struct {
        const char* what;
        InputTexts texts;
        SagWindowParameters parameters;
    } cases[] = {
        {"window defaults, 14 m over the ground", InputTexts{}, {14, 0, 0.1, 10}},
        {"ZV-2 over 120 m, ground risen by 5 m",
         textsWith([](InputTexts& t) {
             t.cableType = "ZV-2";
             t.span = "120";
             t.suspensionHeight = "30";
         }),
         {20, 5, 0.5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SagWindow window = computeSagWindow(c.texts, kShippedCatalogues, c.parameters);
        for (const SagWindowRow& row : window.rows) {
            SCOPED_TRACE(row.rating);
            const std::vector<SagCurvePoint> curve =
                computeSagCurve(c.texts, kShippedCatalogues, c.parameters, row.slot, 400);
            // 400 steps make 401 points, as both ends are included. The ends must equal the
            // parameters exactly, without rounding from the step.
            ASSERT_EQ(curve.size(), 401u);
            EXPECT_EQ(curve.front().sagPercent, c.parameters.sagFrom);
            EXPECT_EQ(curve.back().sagPercent, c.parameters.sagTo);
            for (const SagCurvePoint& point : curve) {
                SCOPED_TRACE(point.sagPercent);
                ASSERT_TRUE(point.utilisationPercent && point.clearance);
                // An edge is known only to the bisection's width, so points this close are left
                // out. Without an edge nothing is near, and every point is checked.
                const auto near = [&](std::optional<double> edge) {
                    return edge && std::fabs(point.sagPercent - *edge) <= 2 * kSagBisectionWidth;
                };
                if (!near(row.tensionFrom)) {
                    // With no tensionFrom the right side is false, so every point must reach 100
                    // percent or more. Exactly 100 already fails.
                    EXPECT_EQ(*point.utilisationPercent < 100, row.tensionFrom && point.sagPercent >= *row.tensionFrom);
                }
                if (!near(row.clearanceTo)) {
                    // Clearance shrinks as the sag grows, hence an upper edge here. A clearance
                    // equal to the required one holds.
                    EXPECT_EQ(*point.clearance >= c.parameters.clearance,
                              row.clearanceTo && point.sagPercent <= *row.clearanceTo);
                }
            }
        }
    }
}

TEST(SagCurve, ReducedHeightLimitLeavesGapsAndABadSlotIsRefused) {
    // 155 m poles: the reduced height exceeds the wind tables until the
    // sag has brought it down.
    const InputTexts towers = textsWith([](InputTexts& t) { t.suspensionHeight = "155"; });
    const std::vector<SagCurvePoint> curve = computeSagCurve(towers, kShippedCatalogues, {10, 0, 0.1, 20}, 1, 99);
    ASSERT_EQ(curve.size(), 100u);
    // Where the height is over the limit a point keeps its sag but has neither figure, so a reader
    // must test both before use.
    EXPECT_FALSE(curve.front().utilisationPercent);
    EXPECT_FALSE(curve.front().clearance);
    EXPECT_TRUE(curve.back().utilisationPercent);

    EXPECT_EQ(errorOf([&] {
                  computeSagCurve(InputTexts{}, kShippedCatalogues, {10, 0, 0.1, 10}, 2, 10);
              }),
              "Строка 2 каталога не входит в группу волокон");
    // Slot 1 is accepted above, so only the zero clearance can be at fault here.
    EXPECT_EQ(errorOf([&] {
                  computeSagCurve(InputTexts{}, kShippedCatalogues, {0, 0, 0.1, 10}, 1, 10);
              }),
              "Требуемый габарит до земли должен быть больше 0 м");
}

}  // namespace
