/*
 * Runs the catalogue loader and the whole calculation on the catalogue data that ships with the
 * program, so that an edit to that data which breaks the search or shifts its choice shows up
 * here. One test walks the loaded slots of each cable type. The other two start from the default
 * input texts and pin the outcome of a design that fits and of one that does not.
 */
#include <gtest/gtest.h>

#include "engine/CableCatalogue.h"
#include "engine/Calculation.h"
#include "tests/support/RecordingSink.h"

using namespace cablesel;
using cablesel::testing::RecordingSink;

namespace {

const CalculationOptions kShippedCatalogues{".", CABLESEL_SHIPPED_DATA_DIR};

TEST(ShippedCatalogues, EachHoldsExactlyTheLinesItsSearchNeeds) {
    for (const CableTypeDefinition& type : kCableTypes) {
        const CableCatalogue catalogue = loadCableCatalogue(type.type, CABLESEL_SHIPPED_DATA_DIR);
        SCOPED_TRACE(catalogue.format.fileName);
        EXPECT_EQ(catalogue.rowsRead, catalogue.format.linesNeeded());
        const int firstSlot = catalogue.format.firstSlot;
        // Slots count from firstSlot, so three rows starting at slot 5 would end at slot 7.
        const int lastSlot = firstSlot + catalogue.rowsRead - 1;
        // Every line a real design: the search divides by these values.
        for (int slot = firstSlot; slot <= lastSlot; ++slot) {
            const CatalogueRow row = catalogue.row(slot);
            EXPECT_GT(row.massPerKm, 0) << slot;
            EXPECT_GT(row.elasticModulus * row.crossSection, 0) << slot;
            EXPECT_GT(row.maxPermissibleLoad, 0) << slot;
        }
    }
}

TEST(ShippedCatalogues, WindowDefaultsChooseFromTheLowerHalf) {
    RecordingSink sink;
    const CalculationResult r = runCalculation(InputTexts{}, sink, kShippedCatalogues);
    EXPECT_FALSE(r.noCableFits);
    // ZV-1 rates its ten blocks from 3 to 30 kN; the lower half ends at 8 kN.
    EXPECT_EQ(r.rating, 4);
    // Pins where the search stops, not just what it picks.
    EXPECT_EQ(r.rowsEvaluated, 2);
    EXPECT_EQ(r.verdict, "Необходимо выбрать кабель на 4кН");
}

TEST(ShippedCatalogues, LongSpanInTheHarshestRegionsFindsNoCable) {
    InputTexts texts;
    texts.span = "300";
    texts.windRegion = "7";
    texts.icingRegion = "7";
    RecordingSink sink;
    // Finding no cable is an ordinary result: the call returns with the flag and a verdict set.
    const CalculationResult r = runCalculation(texts, sink, kShippedCatalogues);
    EXPECT_TRUE(r.noCableFits);
    EXPECT_EQ(r.verdict, "Невозможно подобрать необходимый кабель. Измените условия!");
}

}  // namespace
