#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/Quantities.h"

using namespace cablesel;

namespace {

// One name per quantity, and one quantity per name and per JSON key:
// a second entry for the same thing would bring two spellings back.
TEST(Quantities, NamesAndJsonKeysAreUnique) {
    std::set<std::string_view> names;
    std::set<std::string_view> keys;
    for (const Quantity* q : kQuantities) {
        EXPECT_TRUE(names.insert(q->name).second) << q->name;
        if (!q->jsonKey.empty()) {
            EXPECT_TRUE(keys.insert(q->jsonKey).second) << q->jsonKey;
        }
        EXPECT_TRUE(q->decimals == kAsGiven || (q->decimals >= 0 && q->decimals <= 2)) << q->name;
        // A quantity with a unit is a number the tables cut; one without is a text.
        if (q->unit.empty()) {
            EXPECT_EQ(q->decimals, kAsGiven) << q->name;
        }
    }
}

TEST(Quantities, HeaderAndTextAsAColumnShowsThem) {
    EXPECT_EQ(quantityHeader(quantities::supportTension), "Натяжение у опор, кН");
    EXPECT_EQ(quantityHeader(quantities::outcome), "Итог");
    EXPECT_EQ(waveReturnTimeHeader(5), "Время 5 возвратов волны, с");
    EXPECT_EQ(quantityHeader(quantities::sag, "А4 — 5"), "Стрела провиса А4 — 5, м");
    // Percents of one column all with one decimal, loads with two, cut.
    EXPECT_EQ(quantityText(quantities::utilisation, 53, ","), "53,0");
    EXPECT_EQ(quantityText(quantities::utilisation, 3.19, ","), "3,1");
    EXPECT_EQ(quantityText(quantities::designTension, 2.1, ","), "2,10");
    EXPECT_EQ(quantityText(quantities::designTension, 2.999, ","), "2,99");
    // A catalogue's rating as the catalogue writes it.
    EXPECT_EQ(quantityText(quantities::rating, 7.5, ","), "7,5");
    EXPECT_EQ(quantityText(quantities::rating, 4, ","), "4");
}

TEST(Quantities, HeadersWrapAtBlanksCountingLetters) {
    EXPECT_EQ(wrappedHeader("Длительно допустимая нагрузка, кН", 12),
              (std::vector<std::string>{"Длительно", "допустимая", "нагрузка, кН"}));
    // A line does not end in a preposition.
    EXPECT_EQ(wrappedHeader("Натяжение у опор, кН", 12), (std::vector<std::string>{"Натяжение", "у опор, кН"}));
    EXPECT_EQ(wrappedHeader("Стрела провиса А1 — 2, м", 12),
              (std::vector<std::string>{"Стрела", "провиса", "А1 — 2, м"}));
    EXPECT_EQ(wrappedHeader("Время 5 возвратов волны, с", 12),
              (std::vector<std::string>{"Время 5", "возвратов", "волны, с"}));
    // A word longer than the width keeps a line of its own, unbroken.
    EXPECT_EQ(wrappedHeader("Превышение земли", 5), (std::vector<std::string>{"Превышение", "земли"}));
    EXPECT_EQ(wrappedHeader("Итог", 12), (std::vector<std::string>{"Итог"}));
}

}  // namespace
