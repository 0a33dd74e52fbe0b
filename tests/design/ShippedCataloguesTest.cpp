// The example catalogues are told from the user's by their bytes alone.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "design/CatalogueFingerprint.h"
#include "design/ShippedCatalogues.h"
#include "tests/design/DesignTestSupport.h"
#include "tests/support/CatalogueFolder.h"

using namespace cablesel;
namespace fs = std::filesystem;

namespace {

// Against data/ as it is now, so that a catalogue changed there without the
// build's list following fails here.
TEST(ShippedCataloguesTest, EveryFileOfDataIsRecognisedByItsHash) {
    // Each file hashed as the catalogue of ZV-1, whatever its name.
    const cablesel::testing::CatalogueFolder folder;
    InputTexts texts;
    texts.cableType = "ZV-1";
    bool any = false;
    for (const auto& entry : fs::directory_iterator(CABLESEL_SHIPPED_DATA_DIR)) {
        if (entry.path().extension() != ".txt") continue;
        any = true;
        folder.write("zv1.txt", cablesel::testing::fileBytes(entry.path()));
        EXPECT_EQ(shippedCatalogueName(describeCatalogue(texts, folder.path()).sha256),
                  entry.path().filename().string());
    }
    EXPECT_TRUE(any);
}

TEST(ShippedCataloguesTest, AChangedByteMakesItTheUsersOwn) {
    const cablesel::testing::CatalogueFolder folder;
    cablesel::testing::copyShippedCatalogues(folder.path());
    InputTexts texts;
    texts.cableType = "QR-2";
    ASSERT_EQ(shippedCatalogueName(describeCatalogue(texts, folder.path()).sha256), "qr2.txt");
    std::string bytes = cablesel::testing::fileBytes(folder.path() / "qr2.txt");
    bytes.back() = bytes.back() == ' ' ? '\t' : ' ';
    folder.write("qr2.txt", bytes);
    EXPECT_EQ(shippedCatalogueName(describeCatalogue(texts, folder.path()).sha256), std::nullopt);
    EXPECT_EQ(shippedCatalogueName(std::string(64, '0')), std::nullopt);
}

}  // namespace
