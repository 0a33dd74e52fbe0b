/*
 * Exercises the range checks a request goes through between parsing and the reading of the
 * catalogue. Most cases go through runCalculation with a folder that holds no catalogue, so the
 * message that comes back tells which stage stopped the request: a conversion fault, a refusal by
 * the checks, or "File not found" once the checks have passed. The last test calls
 * parseDesignRequest, checkDesignRequest and checkReducedHeight directly, because the checks that
 * one mode leaves out can only be seen that way.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/Calculation.h"
#include "engine/DesignChecks.h"
#include "tests/support/AnalysisDesigns.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/RecordingSink.h"
#include "tests/support/RefusedRequests.h"

using namespace cablesel;
using cablesel::testing::errorOf;
using cablesel::testing::RecordingSink;
using cablesel::testing::refusedRequests;
using cablesel::testing::textsWith;

namespace {

// A folder without catalogues: a request that passes the checks ends with
// the catalogue's error, so each refusal below is shown to come first.
const CalculationOptions kNoCatalogues{".", CABLESEL_TEST_DATA_DIR "/no-such-folder"};

TEST(DesignChecks, EachRefusalComesBeforeTheCatalogueAndShowsNothing) {
    for (const auto& refused : refusedRequests()) {
        RecordingSink sink;
        EXPECT_EQ(errorOf([&] { runCalculation(refused.texts, sink, kNoCatalogues); }), refused.message)
            << refused.what;
        // A refusal has to leave the sink untouched, so no value or verdict may be handed over
        // before the checks are done.
        EXPECT_TRUE(sink.calls.empty()) << refused.what;
    }
}

TEST(DesignChecks, RequestsAtTheEdgesPassToTheCatalogue) {
    // The limits themselves are accepted: regions 1 and 7, fibre counts 1 and 144, and a span just
    // above zero.
    const InputTexts passing[] = {
        textsWith([](InputTexts& t) { t.span = "0.001"; }),
        textsWith([](InputTexts& t) {
            t.windRegion = "7";
            t.icingRegion = "1";
            t.fibreCount = "1";
            t.cableType = "QR-2";
        }),
        textsWith([](InputTexts& t) {
            t.windRegion = "1";
            t.icingRegion = "7";
            t.fibreCount = "144";
            t.terrain = "с препятствиями выше опор";
        }),
        // 150.333 less two thirds of the 0.5 m sag: 150 m, the table's last row.
        textsWith([](InputTexts& t) { t.suspensionHeight = "150.33333333333334"; }),
    };
    for (const InputTexts& texts : passing) {
        RecordingSink sink;
        EXPECT_EQ(errorOf([&] { runCalculation(texts, sink, kNoCatalogues); }), "File not found") << texts.span;
    }
}

TEST(DesignChecks, ConversionAndArithmeticFaultsOfParsingComeFirst) {
    // Both rows also hold a value out of range, a span of -5 and a wind region of 9, yet the
    // parsing fault is what gets reported.
    const struct {
        InputTexts texts;
        const char* message;
    } cases[] = {
        {textsWith([](InputTexts& t) {
             t.span = "-5";
             t.icingRegion = "abc";
         }),
         "'abc' is not a valid integer value"},
        {textsWith([](InputTexts& t) {
             t.span = "1e300";
             t.sagPercent = "1e300";
             t.windRegion = "9";
         }),
         "Floating point overflow"},
    };
    for (const auto& c : cases) {
        RecordingSink sink;
        EXPECT_EQ(errorOf([&] { runCalculation(c.texts, sink, kNoCatalogues); }), c.message);
    }
}

TEST(DesignChecks, PartsOfTheRequestLeftToOthers) {
    // The sag window checks the reduced height at every scanned sag, a route
    // its spans and heights in its pole list.
    const InputTexts high = textsWith([](InputTexts& t) { t.suspensionHeight = "200"; });
    // The default 0.5 m sag takes a third of a metre off 200 m, which leaves about 199.67 m, well
    // over the 150 m limit.
    const DesignRequest highRequest = parseDesignRequest(high, ".");
    EXPECT_EQ(errorOf([&] { checkDesignRequest(highRequest, high, CheckedRequest::anySag); }), "(no error)");
    EXPECT_EQ(errorOf([&] { checkReducedHeight(highRequest); }),
              "Приведённая высота подвеса должна быть не больше 150 м");

    const InputTexts route = textsWith([](InputTexts& t) {
        t.span = "0";
        t.suspensionHeight = "0";
    });
    const DesignRequest routeRequest = parseDesignRequest(route, ".");
    EXPECT_EQ(errorOf([&] { checkDesignRequest(routeRequest, route, CheckedRequest::withoutSpanAndHeight); }),
              "(no error)");
    // Leaving out span and height does not switch off the other checks: region 8 is still refused.
    InputTexts badRoute = route;
    badRoute.windRegion = "8";
    EXPECT_EQ(errorOf([&] {
                  checkDesignRequest(parseDesignRequest(badRoute, "."), badRoute, CheckedRequest::withoutSpanAndHeight);
              }),
              "Район по ветровому давлению должен быть от 1 до 7");
}

}  // namespace
