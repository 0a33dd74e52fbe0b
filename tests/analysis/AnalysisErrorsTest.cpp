/*
 * Checks that the rating table, the stringing table and the sag window refuse a bad request or
 * catalogue with the same message, and shows the one limit they report differently. Each case
 * pairs input texts and catalogue folders with the exact error expected. A fault that concerns the
 * whole request ends the analysis with an exception, while one that depends on the sag is kept in
 * the rows of the sag window.
 */
#include <string>

#include <gtest/gtest.h>

#include "analysis/RatingTable.h"
#include "analysis/SagWindow.h"
#include "analysis/StringingTable.h"
#include "tests/support/AnalysisDesigns.h"
#include "tests/support/CatalogueFolder.h"
#include "tests/support/ErrorOf.h"

using namespace cablesel;
using cablesel::testing::CatalogueFolder;
using cablesel::testing::errorOf;
using cablesel::testing::kExampleCatalogues;
using cablesel::testing::kShippedCatalogues;
using cablesel::testing::textsWith;

namespace {

TEST(AnalysisErrors, FaultsOfTheRequestOrTheCatalogueEndEveryAnalysis) {
    CatalogueFolder shortCatalogue;
    // Both lines are well formed, so the number of lines, 2 where 50 are needed, is the only fault
    // to report.
    shortCatalogue.write("zv1.txt", "3 36 9.5 8.6 80 6 7.4E-06 0.9\n4 36 9.6 8.8 85 8 7.2E-06 1.3\n");
    const struct {
        const char* what;
        InputTexts texts;
        CalculationOptions options;
        const char* error;
    } cases[] = {
        {"malformed span", textsWith([](InputTexts& t) { t.span = "50,5"; }), kShippedCatalogues,
         "'50,5' is not a valid floating point value"},
        {"malformed sag", textsWith([](InputTexts& t) { t.sagPercent = "1%"; }), kShippedCatalogues,
         "'1%' is not a valid floating point value"},
        {"145 fibres", textsWith([](InputTexts& t) { t.fibreCount = "145"; }), kShippedCatalogues,
         "Число волокон должно быть не больше 144"},
        {"no catalogue of the type", textsWith([](InputTexts& t) { t.cableType = "ZV-2"; }), kExampleCatalogues,
         "File not found"},
        {"catalogue too short",
         InputTexts{},
         {".", shortCatalogue.path()},
         "Каталог \"zv1.txt\" неполон: нужно строк не менее 50, прочитано 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorOf([&] { computeRatingTable(c.texts, c.options); }), c.error);
        EXPECT_EQ(errorOf([&] { computeStringingTable(c.texts, c.options, {}); }), c.error);
        EXPECT_EQ(errorOf([&] { computeSagWindow(c.texts, c.options, {10, 0, 0.1, 10}); }), c.error);
    }
}

TEST(AnalysisErrors, ReducedHeightIsTheRequestsOwnExceptInTheSagWindow) {
    InputTexts towers;
    // Far enough above the 150 m limit to exceed it at the default sag too.
    towers.suspensionHeight = "200";
    const char* limit = "Приведённая высота подвеса должна быть не больше 150 м";
    EXPECT_EQ(errorOf([&] { computeRatingTable(towers, kShippedCatalogues); }), limit);
    EXPECT_EQ(errorOf([&] { computeStringingTable(towers, kShippedCatalogues, {}); }), limit);
    // The sag window changes the sag and so the reduced height: the limit
    // fails each sag of the range, in every row.
    const SagWindow window = computeSagWindow(towers, kShippedCatalogues, {10, 0, 0.1, 10});
    // Stops the test on a wrong count: with no rows the loop below would check nothing and pass.
    ASSERT_EQ(window.rows.size(), 10u);
    for (const SagWindowRow& row : window.rows) {
        EXPECT_EQ(row.error, limit);
        EXPECT_TRUE(row.windows.empty());
        EXPECT_FALSE(row.tensionFrom);
    }
    // Every row failed, so there is no sag left to recommend.
    EXPECT_FALSE(window.recommended);
}

}  // namespace
