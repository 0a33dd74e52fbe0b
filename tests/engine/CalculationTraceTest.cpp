/*
 * Checks the trace that runCalculation fills on request, first that it leaves the calculation
 * untouched, then that its numbers are right. The same inputs are run with and without a trace and
 * compared call by call. The later tests read the trace from request and climate down to rows and
 * load cases, and recompute tensions, cubic roots and discriminants from the values recorded
 * there. The worked numbers belong to the example catalogues, while the comparison also uses the
 * shipped ones.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Calculation.h"
#include "engine/CalculationTrace.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/ExampleRow.h"
#include "tests/support/RecordingSink.h"

using namespace cablesel;
using cablesel::testing::errorOf;
using cablesel::testing::exampleRow;
using cablesel::testing::kSixDecimals;
using cablesel::testing::RecordingSink;

namespace {

// zv1.txt: the example row in every slot, the weakest block limited to
// 1.5 kN, the next to 5 kN.
const CalculationOptions kExampleCatalogues{",", CABLESEL_TEST_DATA_DIR "/example-catalogues"};
const CalculationOptions kShippedCatalogues{".", CABLESEL_SHIPPED_DATA_DIR};

// Takes a plain function pointer, so the lambdas passed in cannot capture; each case is the
// default texts plus the changes it names.
InputTexts with(void (*change)(InputTexts&)) {
    InputTexts texts;
    change(texts);
    return texts;
}

// Asking for the trace changes nothing the calculation hands over or
// returns, bit for bit, nor the error it ends with.
TEST(CalculationTrace, LeavesTheCalculationAsItIs) {
    const struct {
        const char* what;
        InputTexts texts;
        CalculationOptions options;
    } cases[] = {
        {"defaults on the example rows", InputTexts{}, kExampleCatalogues},
        {"QR-1 on the example rows", with([](InputTexts& t) { t.cableType = "QR-1"; }), kExampleCatalogues},
        {"shipped ZV-1, long span", with([](InputTexts& t) { t.span = "180"; }), kShippedCatalogues},
        {"shipped QR-2, slack cable", with([](InputTexts& t) {
             t.cableType = "QR-2";
             t.sagPercent = "6";
             t.fibreCount = "96";
         }),
         kShippedCatalogues},
        {"no cable fits", with([](InputTexts& t) {
             t.span = "400";
             t.icingRegion = "7";
         }),
         kShippedCatalogues},
        {"sag 0", with([](InputTexts& t) { t.sagPercent = "0"; }), kShippedCatalogues},
        {"bad icing region", with([](InputTexts& t) { t.icingRegion = "x"; }), kShippedCatalogues},
    };
    for (const auto& c : cases) {
        RecordingSink plainSink, tracedSink;
        // When a run throws, its result is never assigned, so for the failing cases the
        // comparisons of values and verdict below see two default results. The error text and the
        // sink calls carry the check there.
        CalculationResult plain, traced;
        CalculationTrace trace;
        const std::string plainError = errorOf([&] { plain = runCalculation(c.texts, plainSink, c.options); });
        const std::string tracedError =
            errorOf([&] { traced = runCalculation(c.texts, tracedSink, c.options, trace); });
        EXPECT_EQ(tracedError, plainError) << c.what;
        // Must stop the test on a mismatch, because the loop indexes the traced calls by the
        // length of the plain ones.
        ASSERT_EQ(tracedSink.calls.size(), plainSink.calls.size()) << c.what;
        for (size_t i = 0; i < plainSink.calls.size(); ++i) {
            EXPECT_EQ(tracedSink.calls[i].what, plainSink.calls[i].what) << c.what;
            // Comparing bits tells 0 from -0 and lets two identical NaNs match, which == on
            // doubles would not do.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(tracedSink.calls[i].value),
                      std::bit_cast<std::uint64_t>(plainSink.calls[i].value))
                << c.what << ", call " << i;
            EXPECT_EQ(tracedSink.calls[i].verdict, plainSink.calls[i].verdict) << c.what;
        }
        EXPECT_EQ(traced.values, plain.values) << c.what;
        EXPECT_EQ(traced.verdict, plain.verdict) << c.what;
        // A calculation that threw returned no row count, so the trace length can be compared only
        // after a normal end.
        if (plainError == "(no error)") {
            EXPECT_EQ(static_cast<int>(trace.rows.size()), plain.rowsEvaluated) << c.what;
        }
    }
}

// The worked example of the default inputs: the weakest block (1.5 kN)
// cannot carry it, the next (5 kN) can.
TEST(CalculationTrace, WorkedExampleOfTheDefaultInputs) {
    RecordingSink sink;
    CalculationTrace trace;
    const CalculationResult result = runCalculation(InputTexts{}, sink, kExampleCatalogues, trace);

    // 0.5 m is 1 % of the 50 m span.
    EXPECT_EQ(trace.request.installationSag, 0.5);
    EXPECT_EQ(trace.climate.icingWindPressure, 125);
    EXPECT_EQ(trace.catalogueRowsRead, 50);
    ASSERT_EQ(trace.rows.size(), 2U);
    const RowTrace& weakest = trace.rows[0];
    const RowTrace& chosen = trace.rows[1];
    // The next stronger cable for the same fibre group lies one block further on, here 5 slots: 1,
    // then 6, and at last 46.
    EXPECT_EQ(weakest.slot, 1);
    EXPECT_EQ(chosen.slot, 6);
    EXPECT_EQ(weakest.decision, RowDecision::nextStronger);
    EXPECT_EQ(chosen.decision, RowDecision::chosen);
    EXPECT_EQ(chosen.row.maxPermissibleLoad, exampleRow(5).maxPermissibleLoad);
    EXPECT_EQ(chosen.row.ratedLoad, 4);

    for (const RowTrace& row : trace.rows) {
        EXPECT_EQ(row.axialStiffness, 200000);
        EXPECT_NEAR(row.loads.ownWeight, 0.98, 1e-15);
        // Ice wall: 15 mm · 1.0 · 0.95 = 14.25 mm. It is added on both sides, so the iced diameter
        // is 0.0385 m, of which 0.0285 m is ice.
        EXPECT_NEAR(row.loads.iceWall, 14.25, 1e-14);
        EXPECT_NEAR(row.loads.icedDiameter, 0.0385, 1e-15);
        EXPECT_NEAR(row.loads.iceWeight, 9.570284, kSixDecimals);
        // Wind on the iced cable: 125 · 1.0 · 1.2 · 1.0 · 1.2 · 0.0385 = 6.93 N/m, from the icing
        // wind pressure, the climate factors and the iced diameter.
        EXPECT_NEAR(row.loads.windLoad, 6.93, 1e-14);
        // Tension is W·L²/(8·f) = 0.98 · 50² / (8 · 0.5) = 612.5 N. The installed length is 50 + 8
        // · 0.5² / (3 · 50) = 50.013333 m, and dividing it by 1 + 612.5 / 200000 gives the
        // unstressed 49.860635 m.
        EXPECT_NEAR(row.installation.installationTension, 612.5, 1e-12);
        EXPECT_NEAR(row.installation.installedLength, 50.013333, kSixDecimals);
        EXPECT_NEAR(row.installation.unstressedLength, 49.860635, kSixDecimals);
        EXPECT_EQ(row.selectionFactor, 0.95);
        EXPECT_EQ(row.strongestSlot, 46);
        EXPECT_EQ(row.strongestLimit, 13);
        // Weight and ice act downwards and wind sideways, so they add as a right triangle: √((0.98
        // + 9.570284)² + 6.93²) = 12.622733 N/m.
        EXPECT_NEAR(row.cases[0].loads.runningLoad, 12.622733, kSixDecimals);
    }
    // 1.621423 kN is above the weakest row's 1.5 kN limit and below the next row's 5 kN, hence the
    // two decisions above.
    EXPECT_NEAR(weakest.designTension, 1.621423, kSixDecimals);
    // Both long-term loads lie 0.32 kN below their row's limit: 1.5 - 0.32 and 5 - 0.32.
    EXPECT_NEAR(weakest.longTermLoad, 1.18, 1e-14);
    EXPECT_NEAR(chosen.longTermLoad, 4.68, 1e-14);

    // The last row's values are the ones the calculation returns.
    for (const LoadCaseTrace& c : chosen.cases) {
        // Exact equality is intended: the trace must hold the very values the result holds, not a
        // second computation of them.
        EXPECT_EQ(c.answer.sag, result.value(c.loads.sagField)) << resultFieldName(c.loads.sagField);
        EXPECT_EQ(c.answer.tension, result.value(c.loads.tensionField)) << resultFieldName(c.loads.tensionField);
    }
    EXPECT_EQ(chosen.longTermLoad, result.value(ResultField::longTermLoad));
    EXPECT_EQ(chosen.designTension, 0.95 * result.value(ResultField::maxTension));
}

// A reviewer checks each root against its cubic with p and q as the trace
// gives them; the discriminant picks the formula.
TEST(CalculationTrace, EachSagIsTheRootOfItsCubic) {
    for (const char* sag : {"1", "10"}) {
        InputTexts texts;
        texts.sagPercent = sag;
        RecordingSink sink;
        CalculationTrace trace;
        runCalculation(texts, sink, kExampleCatalogues, trace);
        for (const RowTrace& row : trace.rows) {
            for (const LoadCaseTrace& c : row.cases) {
                SCOPED_TRACE(std::string("sag ") + sag + ", " + std::string(resultFieldName(c.loads.sagField)));
                const double f = c.answer.sag, p = c.cubic.p, q = c.cubic.q;
                const double terms = std::max({std::fabs(f * f * f), std::fabs(p * f), std::fabs(q)});
                // Near a root the three terms cancel, so the remainder is rounding error in
                // proportion to the largest term; a fixed tolerance would be too strict for big
                // sags or too loose for small ones.
                EXPECT_LT(std::fabs(f * f * f + p * f + q), 1e-12 * terms);
                const double D = (p / 3) * (p / 3) * (p / 3) + (q / 2) * (q / 2);
                // The floor of 1.0 keeps the tolerance from shrinking to nothing when the
                // discriminant is close to zero.
                EXPECT_NEAR(c.cubic.discriminant, D, 1e-12 * std::max(std::fabs(D), 1.0));
                EXPECT_EQ(c.cubic.branch, c.cubic.discriminant >= 0 ? CubicBranch::cardano : CubicBranch::viete);
                // tension = W·L²/(8·f), in kN
                EXPECT_NEAR(c.answer.tension, c.loads.runningLoad * 50 * 50 / (8 * f) / 1000, 1e-15 * c.answer.tension);
            }
        }
    }
}

// The slack example of the state change: an installation sag of 5 m at
// +50 °C has three real roots, and Viète's formula takes the largest.
TEST(CalculationTrace, SlackCableAtFiftyDegreesTakesViete) {
    InputTexts texts;
    texts.sagPercent = "10";
    RecordingSink sink;
    CalculationTrace trace;
    runCalculation(texts, sink, kExampleCatalogues, trace);
    // LoadCase values serve as indexes into the row's cases, so the order of the enum and of that
    // array must agree.
    const LoadCaseTrace& plus50 = trace.rows.front().cases[static_cast<size_t>(LoadCase::plus50)];
    EXPECT_EQ(plus50.loads.temperature, 50);
    EXPECT_NEAR(plus50.cubic.unstressedLength, 51.319157, kSixDecimals);
    // p = 3/8 · 50 · (50 - 51.319157) = -24.734191: it turns negative once the unstressed cable is
    // longer than the span.
    EXPECT_NEAR(plus50.cubic.p, -24.734191, kSixDecimals);
    // q = -3 · 0.98 · 50³ · 51.319157 / (64 · 200000) = -1.473421, with the own weight as load and
    // 200000 N as axial stiffness.
    EXPECT_NEAR(plus50.cubic.q, -1.473421, kSixDecimals);
    // (p/3)³ + (q/2)² = -560.440 + 0.543, below zero, which means three real roots and so the
    // viete branch.
    EXPECT_NEAR(plus50.cubic.discriminant, -559.897555, kSixDecimals);
    EXPECT_EQ(plus50.cubic.branch, CubicBranch::viete);
    EXPECT_NEAR(plus50.answer.sag, 5.002870, kSixDecimals);
}

}  // namespace
