#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/CableCatalogue.h"
#include "engine/CableType.h"
#include "engine/DesignRequest.h"
#include "tests/support/ErrorOf.h"

using namespace cablesel;
using cablesel::testing::errorOf;

namespace {

// A new type is one row of kCableTypes; these are the rules the row must
// keep with the tables of its family.
TEST(CableType, CatalogueBlocksHoldOneLinePerFibreGroupOfTheFamily) {
    for (const CableTypeDefinition& type : kCableTypes) {
        SCOPED_TRACE(type.name);
        const CatalogueFormat& format = type.catalogue;
        const FibreGroup lowest = fibreGroupOf(type.type, 0);
        const FibreGroup highest = fibreGroupOf(type.type, kMaxFibreCount);
        // The file's first line is the weakest cable of the lowest group.
        EXPECT_EQ(format.firstSlot, lowest);
        EXPECT_EQ(format.rowsPerRating, highest - lowest + 1);
        // The strongest candidate of the highest group lies within the table.
        EXPECT_LT(highest + format.rowsPerRating * (format.ratingBlocksSearched - 1), kCatalogueCapacity);
        EXPECT_EQ(format.firstSlot + format.linesNeeded() - 1,
                  highest + format.rowsPerRating * (format.ratingBlocksSearched - 1));
        EXPECT_EQ(cableTypeFromText(type.name), type.type);
        EXPECT_EQ(catalogueFileName(type.type), format.fileName);
    }
}

TEST(CableType, TheWindowListsEveryTypeOnce) {
    std::set<CableType> listed(kCableTypeListOrder.begin(), kCableTypeListOrder.end());
    EXPECT_EQ(listed.size(), kCableTypes.size());
    for (const CableTypeDefinition& type : kCableTypes) EXPECT_TRUE(listed.contains(type.type)) << type.name;
}

TEST(CableType, ACodeOutsideTheTableIsRefused) {
    const int past = static_cast<int>(kCableTypes.size());
    EXPECT_EQ(errorOf([&] { cableTypeDefinition(static_cast<CableType>(past)); }),
              "Неизвестный код типа кабеля " + std::to_string(past));
    EXPECT_EQ(errorOf([] { catalogueFormat(static_cast<CableType>(-1)); }), "Неизвестный код типа кабеля -1");
}

}  // namespace
