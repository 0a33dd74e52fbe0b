/*
 * Checks the table that works out each candidate cable of a design, where the calculation itself
 * stops at its choice. One test pins the figures of a worked example; another compares the table
 * with runCalculation over the shipped designs. The rest cover a row whose arithmetic fails and a
 * design that no cable fits. The verdict or error of the calculation is held beside the rows, so
 * rows can have figures even where the calculation failed.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/RatingTable.h"
#include "engine/CableSelection.h"
#include "tests/support/AnalysisDesigns.h"
#include "tests/support/CatalogueFolder.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/ExampleRow.h"
#include "tests/support/RecordingSink.h"

using namespace cablesel;
using cablesel::testing::CatalogueFolder;
using cablesel::testing::errorOf;
using cablesel::testing::kExampleCatalogues;
using cablesel::testing::kLaterRowFault;
using cablesel::testing::kShippedCatalogues;
using cablesel::testing::kSixDecimals;
using cablesel::testing::nothingFits;
using cablesel::testing::RecordingSink;
using cablesel::testing::shippedDesigns;

namespace {

// Tensions are in kN and sags in metres. The slot, the catalogue values and the status are
// compared exactly, the computed figures to the tolerance of six decimals.
TEST(RatingTable, WorkedExampleOfTheDefaultInputs) {
    const RatingTable table = computeRatingTable(InputTexts{}, kExampleCatalogues);
    EXPECT_EQ(table.verdict, "Необходимо выбрать кабель на 4кН");
    EXPECT_FALSE(table.calculationError);
    ASSERT_EQ(table.rows.size(), 10u);

    // Every row is the example row; the weakest is limited to 1.5 kN, the
    // second, which the calculation chooses, to 5 kN.
    const RatingRow& chosen = table.rows[1];
    EXPECT_EQ(chosen.slot, 6);
    EXPECT_EQ(chosen.rating, 4);
    EXPECT_EQ(chosen.maxPermissibleLoad, 5);
    EXPECT_EQ(chosen.diameter, 10);
    EXPECT_EQ(chosen.massPerKm, 100);
    EXPECT_NEAR(chosen.maxTension, 1.706761, kSixDecimals);
    // This is 0.95 of the maximum tension: 1.706761 × 0.95 = 1.621423.
    EXPECT_NEAR(chosen.designTension, 1.621423, kSixDecimals);
    // The design tension against the permissible load: 1.621423 / 5 = 32.43 %.
    EXPECT_NEAR(chosen.utilisationPercent, 32.428456, kSixDecimals);
    // √(1.706761² + (12.622733 N/m × 50 m / 2000)²)
    EXPECT_NEAR(chosen.supportTension, 1.735689, kSixDecimals);
    // 1.735689 of 5 kN: the tension itself, as its kN, without the factor.
    EXPECT_NEAR(chosen.supportUtilisationPercent, 34.713778, kSixDecimals);
    EXPECT_NEAR(chosen.longTermLoad, 4.68, kSixDecimals);
    EXPECT_NEAR(chosen.plus5Tension, 0.615064, kSixDecimals);
    // The tension at +5 °C against the long-term load: 0.615064 / 4.68 = 13.14 %.
    EXPECT_NEAR(chosen.longTermUtilisationPercent, 13.142398, kSixDecimals);
    EXPECT_NEAR(chosen.largestSag, 2.311164, kSixDecimals);
    // The ice without wind hangs deepest: of the 2.311164 m of the maximum
    // wind and ice only 2.311164 × 10.550284 / 12.622733 = 1.931706 m are
    // vertical.
    EXPECT_NEAR(chosen.largestVerticalSag, 2.138086, kSixDecimals);
    EXPECT_EQ(chosen.status, RatingStatus::selected);
    EXPECT_FALSE(chosen.error);

    EXPECT_EQ(table.rows[0].status, RatingStatus::fails);
    // The same design tension against the weakest row's limit: 1.621423 / 1.5 = 108.09 %, so the
    // row fails and the choice moves on to the next.
    EXPECT_NEAR(table.rows[0].utilisationPercent, 108.094853, kSixDecimals);
    // The stronger rows would hold as well, but only the first that holds is selected; the others
    // are marked as passing.
    for (size_t i = 2; i < table.rows.size(); ++i) EXPECT_EQ(table.rows[i].status, RatingStatus::passes) << i;
}

// The largest sag among the calculation's six load cases, taken from its separate result fields.
// The table gives this as one figure, and the comparison is exact.
double largestSagShown(const CalculationResult& r) {
    return std::max({r.value(ResultField::maxSag), r.value(ResultField::plus5Sag), r.value(ResultField::plus50Sag),
                     r.value(ResultField::minus50Sag), r.value(ResultField::iceOnlySag),
                     r.value(ResultField::windOnlySag)});
}

// The table and the calculation must not drift apart: for each shipped design the verdicts have to
// match, and the selected row has to carry the calculation's own figures.
TEST(RatingTable, AgreesWithTheCalculation) {
    for (const auto& c : shippedDesigns()) {
        SCOPED_TRACE(c.what);
        RecordingSink sink;
        const CalculationResult calculation = runCalculation(c.texts, sink, kShippedCatalogues);
        const RatingTable table = computeRatingTable(c.texts, kShippedCatalogues);
        EXPECT_EQ(table.verdict, calculation.verdict);

        const DesignRequest request = parseDesignRequest(c.texts, ".");
        const SelectionLayout layout = selectionLayout(request.cableType);
        ASSERT_EQ(table.rows.size(), static_cast<size_t>(layout.candidatesPerGroup));
        int selected = 0;
        // Stays true until the selected row is met. If no cable fits there is no choice for a row
        // to come before, so that check is off from the start.
        bool beforeTheChoice = !calculation.noCableFits;
        for (size_t i = 0; i < table.rows.size(); ++i) {
            const RatingRow& row = table.rows[i];
            // Rows of one fibre group lie a fixed step apart in the catalogue. With group 1 and
            // five rows to a rating, the row at index 1 is slot 6.
            EXPECT_EQ(row.slot, request.fibreGroup + static_cast<int>(i) * layout.rowsPerRating);
            // Stops before the figures of a failed row are compared. The message reads the error
            // only when this assertion fails, which is when there is one.
            ASSERT_FALSE(row.error) << *row.error;
            // The support tension adds the cable's load to the maximum tension as a sum of
            // squares, so it cannot be the smaller.
            EXPECT_GE(row.supportTension, row.maxTension);
            EXPECT_LE(row.largestVerticalSag, row.largestSag);
            if (row.status == RatingStatus::selected) {
                ++selected;
                beforeTheChoice = false;
                // The row the calculation ends on, bit for bit.
                EXPECT_EQ(row.rating, calculation.rating);
                EXPECT_EQ(row.maxTension, calculation.value(ResultField::maxTension));
                EXPECT_EQ(row.longTermLoad, calculation.value(ResultField::longTermLoad));
                EXPECT_EQ(row.plus5Tension, calculation.value(ResultField::plus5Tension));
                EXPECT_EQ(row.largestSag, largestSagShown(calculation));
                continue;
            }
            // The search passed over every row before its choice.
            if (beforeTheChoice) {
                EXPECT_EQ(row.status, RatingStatus::fails) << row.slot;
            }
            // Reaching the limit already fails: a design tension equal to the permissible load, or
            // 100 %, is not a pass. The status has to agree with both forms of that limit.
            EXPECT_EQ(row.status == RatingStatus::fails, row.designTension >= row.maxPermissibleLoad) << row.slot;
            EXPECT_EQ(row.status == RatingStatus::fails, row.utilisationPercent >= 100) << row.slot;
        }
        EXPECT_EQ(selected, calculation.noCableFits ? 0 : 1);
    }
}

// Two kinds of fault: one that stops the calculation too, and one in a row that the calculation
// never comes to.
TEST(RatingTable, AFaultStaysInItsRow) {
    // The calculation itself reaches the slot of zeros and fails there.
    const RatingTable zeros = computeRatingTable(InputTexts{}, kLaterRowFault);
    EXPECT_FALSE(zeros.verdict);
    EXPECT_EQ(zeros.calculationError, "Invalid floating point operation");
    ASSERT_EQ(zeros.rows.size(), 10u);
    const RatingRow& empty = zeros.rows[1];
    EXPECT_EQ(empty.status, RatingStatus::error);
    EXPECT_EQ(empty.error, "Invalid floating point operation");
    EXPECT_EQ(empty.slot, 6);
    // The figures of a row that fails stay at 0 and are not left half computed.
    EXPECT_EQ(empty.maxTension, 0);
    EXPECT_EQ(empty.largestSag, 0);
    EXPECT_EQ(zeros.rows[0].status, RatingStatus::fails);
    for (size_t i = 2; i < zeros.rows.size(); ++i) {
        EXPECT_EQ(zeros.rows[i].status, RatingStatus::passes) << i;
        // The rows behind the fault are still worked out, although the calculation ended at it.
        EXPECT_NEAR(zeros.rows[i].maxTension, 1.706761, kSixDecimals) << i;
    }

    // A stronger row that the search never reaches permits no load: only its
    // utilisation divides by zero.
    CatalogueFolder folder;
    std::string lines;
    // Ten ratings from 3 to 12 kN with five fibre groups each, alike but for the permissible load,
    // which is 0 throughout block 5. Whichever group is asked for, the row at index 5 is the one
    // without a load.
    for (int block = 0; block < 10; ++block)
        for (int group = 1; group <= 5; ++group)
            lines += std::to_string(3 + block) + " 1 10 10 100 20 1e-6 " + (block == 5 ? "0" : "5") + "\n";
    folder.write("zv1.txt", lines);
    const RatingTable unrated = computeRatingTable(InputTexts{}, {".", folder.path()});
    // The first row already holds with its 5 kN, so the search ends there and the verdict is not
    // touched by the fault further on.
    EXPECT_EQ(unrated.verdict, "Необходимо выбрать кабель на 3кН");
    EXPECT_EQ(unrated.rows[0].status, RatingStatus::selected);
    EXPECT_EQ(unrated.rows[5].status, RatingStatus::error);
    EXPECT_EQ(unrated.rows[5].error, "Floating point division by zero");
    // The catalogue's values are kept beside the error, here the rating 3 + 5 = 8, while the
    // design tension stays 0 even though only the division by the load fails.
    EXPECT_EQ(unrated.rows[5].rating, 8);
    EXPECT_EQ(unrated.rows[5].maxPermissibleLoad, 0);
    EXPECT_EQ(unrated.rows[5].massPerKm, 100);
    EXPECT_EQ(unrated.rows[5].designTension, 0);
    EXPECT_EQ(unrated.rows[6].status, RatingStatus::passes);
}

// Without a choice the table still has its use: each row shows a tension, so one can see how far
// the cables are from holding.
TEST(RatingTable, NothingSelectedWhereNothingFits) {
    const RatingTable table = computeRatingTable(nothingFits(), kShippedCatalogues);
    EXPECT_EQ(table.verdict, kCannotSelectVerdict);
    for (const RatingRow& row : table.rows) {
        EXPECT_NE(row.status, RatingStatus::selected) << row.slot;
        EXPECT_GT(row.maxTension, 0) << row.slot;
    }
    EXPECT_EQ(table.rows.front().status, RatingStatus::fails);
}

}  // namespace
