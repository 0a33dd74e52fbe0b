#include <gtest/gtest.h>

#include "engine/CableCatalogue.h"

using namespace cablesel;

namespace {

TEST(ShippedCatalogues, EachHoldsExactlyTheLinesItsSearchNeeds) {
    for (const CableType type : {CableType::zv1, CableType::zv2, CableType::qr1, CableType::qr2}) {
        const CableCatalogue catalogue = loadCableCatalogue(type, CABLESEL_SHIPPED_DATA_DIR);
        SCOPED_TRACE(catalogue.format.fileName);
        EXPECT_EQ(catalogue.rowsRead, catalogue.format.linesNeeded);
        const int firstSlot = catalogue.format.firstSlot;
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

}  // namespace
