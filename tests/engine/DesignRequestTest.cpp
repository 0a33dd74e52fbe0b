/*
 * Pins how the window's texts become a DesignRequest: which text selects which cable type, terrain
 * and fibre group, which malformed text is reported first, and how the installation sag and
 * reduced height are derived. The decimal separator is handed to parseDesignRequest with each
 * call, so the same text can be valid in one test and malformed in another. withSagPercent derives
 * the same quantities from a request already parsed, and it has to agree with parsing to the last
 * bit.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/DesignRequest.h"
#include "engine/EngineError.h"
#include "tests/support/ErrorOf.h"

using namespace cablesel;
using cablesel::testing::errorOf;

namespace {

TEST(DesignRequest, WindowDefaults) {
    const DesignRequest r = parseDesignRequest(InputTexts{}, ",");
    EXPECT_EQ(r.span, 50);
    EXPECT_EQ(r.sagPercent, 1);
    EXPECT_EQ(r.windRegion, 2);
    EXPECT_EQ(r.icingRegion, 2);
    EXPECT_EQ(r.cableType, CableType::zv1);
    EXPECT_EQ(r.fibreCount, 16);
    EXPECT_EQ(r.terrain, TerrainKind::open);
    EXPECT_EQ(r.suspensionHeight, 15);
    EXPECT_EQ(r.installationSag, 0.5);
    // The sag is 1 % of 50 m, 0.5 m, and two thirds of it come off the height: 15 - 1/3, about
    // 14.67 m.
    EXPECT_DOUBLE_EQ(r.reducedHeight, 15 - 1.0 / 3);
    EXPECT_EQ(r.fibreGroup, 1);
}

TEST(DesignRequest, CableTypeFollowsTheTextExactly) {
    // Matching is case-sensitive and does not trim. Unlike a terrain text, which becomes unlisted
    // when unknown, an unknown cable type falls back to zv1.
    const std::pair<const char*, CableType> cases[] = {
        {"ZV-1", CableType::zv1}, {"ZV-2", CableType::zv2},  {"QR-1", CableType::qr1}, {"QR-2", CableType::qr2},
        {"XYZ", CableType::zv1},  {"ZV-1 ", CableType::zv1}, {"qr-1", CableType::zv1}, {"", CableType::zv1},
    };
    for (const auto& [text, type] : cases) EXPECT_EQ(cableTypeFromText(text), type) << text;
}

TEST(DesignRequest, TerrainFollowsTheTextExactly) {
    const std::pair<const char*, TerrainKind> cases[] = {
        {"открытая местность", TerrainKind::open},
        {"с препятствиями ниже опор", TerrainKind::obstaclesBelowPoles},
        {"с препятствиями выше опор", TerrainKind::obstaclesAbovePoles},
        {"открытая местность ", TerrainKind::unlisted},
        {"Открытая местность", TerrainKind::unlisted},
        {"", TerrainKind::unlisted},
    };
    for (const auto& [text, kind] : cases) EXPECT_EQ(terrainFromText(text), kind) << text;
}

TEST(DesignRequest, FibreGroupsAtTheirBounds) {
    struct Case {
        CableType type;
        std::int32_t fibres;
        FibreGroup group;
    };
    // The QR types have a group 0 for up to 16 fibres, which the ZV types lack. Group 1 ends at 32
    // fibres for QR but at 36 for ZV, and the bounds shown above that, 48 and 96, hold for both.
    // Zero and negative counts land in the lowest group of the type instead of failing, so
    // rejecting them is not this function's task.
    const Case cases[] = {
        {CableType::qr1, 16, 0}, {CableType::qr1, 17, 1}, {CableType::qr2, 32, 1},  {CableType::qr2, 33, 2},
        {CableType::qr1, 48, 2}, {CableType::qr1, 49, 3}, {CableType::qr1, 72, 3},  {CableType::qr1, 73, 4},
        {CableType::qr1, 96, 4}, {CableType::qr1, 97, 5}, {CableType::qr1, 144, 5}, {CableType::qr1, 0, 0},
        {CableType::qr1, -3, 0}, {CableType::zv1, 16, 1}, {CableType::zv1, 36, 1},  {CableType::zv2, 37, 2},
        {CableType::zv1, 48, 2}, {CableType::zv1, 49, 3}, {CableType::zv1, 144, 5}, {CableType::zv1, 0, 1},
        {CableType::zv2, -5, 1}, {CableType::zv2, 96, 4}, {CableType::zv2, 97, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fibreGroupOf(c.type, c.fibres), c.group) << static_cast<int>(c.type) << " " << c.fibres;
}

// Gives the default texts with one field replaced, chosen by pointer to member, so that field
// alone can cause the error.
InputTexts with(std::string InputTexts::*field, const char* text) {
    InputTexts texts;
    texts.*field = text;
    return texts;
}

TEST(DesignRequest, ReportsTheFirstMalformedTextInReadingOrder) {
    InputTexts texts;
    texts.icingRegion = "abc";
    texts.span = "xyz";
    EXPECT_EQ(errorOf([&] { parseDesignRequest(texts, ","); }), "'abc' is not a valid integer value");

    // The span is still "xyz" here, so the fibre count is shown to be read before both the wind
    // region and the span.
    texts.icingRegion = "2";
    texts.fibreCount = "16.0";
    texts.windRegion = "q";
    EXPECT_EQ(errorOf([&] { parseDesignRequest(texts, ","); }), "'16.0' is not a valid integer value");

    // Integers reject a trailing blank, a fraction and 2147483648, one more than a 32-bit integer
    // holds. "50.5" is malformed only because the separator is a comma.
    const std::pair<InputTexts, const char*> cases[] = {
        {with(&InputTexts::windRegion, "2.0"), "'2.0' is not a valid integer value"},
        {with(&InputTexts::windRegion, "7 "), "'7 ' is not a valid integer value"},
        {with(&InputTexts::fibreCount, "2147483648"), "'2147483648' is not a valid integer value"},
        {with(&InputTexts::span, "50.5"), "'50.5' is not a valid floating point value"},
        {with(&InputTexts::sagPercent, "1%"), "'1%' is not a valid floating point value"},
        {with(&InputTexts::suspensionHeight, ""), "'' is not a valid floating point value"},
    };
    for (const auto& [input, message] : cases) EXPECT_EQ(errorOf([&] { parseDesignRequest(input, ","); }), message);
    InputTexts hugeSag;
    // 1e300 * 1e20 / 100 is 1e318, beyond the largest double of about 1.8e308, although both texts
    // are valid by themselves.
    hugeSag.span = "1e300";
    hugeSag.sagPercent = "1e20";  // the installation sag overflows
    EXPECT_EQ(errorOf([&] { parseDesignRequest(hugeSag, ","); }), "Floating point overflow");
}

TEST(DesignRequest, RussianSeparatorAndBlanks) {
    InputTexts texts;
    texts.span = "50,5";
    texts.windRegion = " 7";
    texts.icingRegion = "07";
    // A real number may have blanks on both sides, whereas an integer may have them only in front.
    texts.suspensionHeight = " 15 ";
    const DesignRequest r = parseDesignRequest(texts, ",");
    EXPECT_EQ(r.span, 50.5);
    EXPECT_EQ(r.windRegion, 7);
    EXPECT_EQ(r.icingRegion, 7);
    EXPECT_EQ(r.suspensionHeight, 15);
}

TEST(DesignRequest, AnotherSagDerivesAsParsingDoes) {
    const struct {
        const char* span;
        const char* sag;
        const char* height;
    } cases[] = {
        {"50", "0.1", "15"},     {"50", "3.33", "15"}, {"123.4", "7.77", "22.5"}, {"300", "10", "150"},
        {"80", "0.01", "152.3"}, {"-50", "2", "15"},   {"1e300", "1e-5", "1"},
    };
    // The first request is parsed with the default sag and then changed, the second is parsed with
    // the sag typed in. The results are compared exactly, so both routes must do the same
    // arithmetic with the same rounding.
    for (const auto& c : cases) {
        InputTexts texts;
        texts.span = c.span;
        texts.suspensionHeight = c.height;
        const DesignRequest other = parseDesignRequest(texts, ".");
        texts.sagPercent = c.sag;
        const DesignRequest typed = parseDesignRequest(texts, ".");
        const DesignRequest changed = withSagPercent(other, typed.sagPercent);
        EXPECT_EQ(changed.sagPercent, typed.sagPercent) << c.sag;
        EXPECT_EQ(changed.installationSag, typed.installationSag) << c.sag;
        EXPECT_EQ(changed.reducedHeight, typed.reducedHeight) << c.sag;
        EXPECT_EQ(changed.span, typed.span);
        EXPECT_EQ(changed.suspensionHeight, typed.suspensionHeight);
        EXPECT_EQ(changed.fibreGroup, typed.fibreGroup);
    }
    InputTexts huge;
    // With the default 1 % this parses, as the sag is 1e298 m; the overflow arises only when
    // withSagPercent computes 1e318.
    huge.span = "1e300";
    EXPECT_EQ(errorOf([&] { withSagPercent(parseDesignRequest(huge, "."), 1e20); }), "Floating point overflow");
}

TEST(DesignRequest, ZeroSpanAndSagParseWithoutError) {
    InputTexts texts;
    // Parsing accepts zero and derives a zero sag from it.
    texts.span = "0";
    EXPECT_EQ(parseDesignRequest(texts, ".").installationSag, 0);
    texts.span = "50";
    texts.sagPercent = "0";
    EXPECT_EQ(parseDesignRequest(texts, ".").installationSag, 0);
}

}  // namespace
