/*
 * Checks both directions of number conversion: texts typed by the user into integers and doubles,
 * and doubles into the texts shown. Reals are read in two steps, first with a 64-bit mantissa and
 * then stored as a double, and several expectations here depend on that second rounding. The
 * formatters differ in how many digits they keep, but those that shorten to decimals cut towards
 * zero and do not round up. Reading and writing take the separator as an argument, and
 * isUsableDecimalSeparator decides which separators can serve.
 */
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineError.h"
#include "engine/NumberText.h"
#include "tests/support/ErrorOf.h"

using namespace cablesel;
using cablesel::testing::errorOf;

namespace {

struct IntegerCase {
    const char* text;
    int expected;
};

TEST(IntegerText, AcceptsDecimalHexAndLeadingBlanks) {
    // Hexadecimal is marked by "$", "x" or "0x" and may follow a sign, so "-$10" is -16. The
    // smallest value is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    const IntegerCase cases[] = {
        {"7", 7},
        {" 7", 7},
        {"07", 7},
        {"+7", 7},
        {"-5", -5},
        {"$1F", 31},
        {"x10", 16},
        {"X10", 16},
        {"0x10", 16},
        {"0XfF", 255},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"   144", 144},
        {"0", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(parseIntegerText(c.text), c.expected) << c.text;
}

TEST(IntegerText, RejectsEverythingElseNamingTheWholeText) {
    // Blanks may only lead, and a tab does not count as one. "$80000000" is one above the largest
    // positive value and is refused, not wrapped to a negative number. The digit "７" is a
    // full-width character, not ASCII.
    const char* cases[] = {"",  "7 ", "2.0",       "16.0", "2147483648", "-2147483649", "abc", "+",
                           "$", "0x", "$80000000", "1e3",  "\t7",        "７",          "- 7", "7a"};
    for (const char* text : cases)
        EXPECT_EQ(errorOf([&] { parseIntegerText(text); }), "'" + std::string(text) + "' is not a valid integer value")
            << text;
}

// The table of rejected texts shares this struct but never reads expected, so its zeros there
// carry no meaning.
struct RealCase {
    const char* text;
    const char* separator;
    double expected;
};

TEST(RealText, AcceptsPlainDecimalsUnderTheGivenSeparator) {
    // Digits may be missing on one side of the separator, an exponent may follow in either letter
    // case, and blanks are allowed at both ends.
    const RealCase cases[] = {
        {"50,5", ",", 50.5}, {"50.5", ".", 50.5},   {" 50 ", ",", 50},    {"-3", ",", -3},
        {"+1,50", ",", 1.5}, {"15e-1", ",", 1.5},   {"1,5E+0", ",", 1.5}, {",5", ",", 0.5},
        {"5,", ",", 5},      {"1e308", ".", 1e308}, {"0,1", ",", 0.1},    {"  2  ", ".", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(parseRealText(c.text, c.separator), c.expected) << c.text;
}

TEST(RealText, ReadsWithSixtyFourBitMantissaThenStoresDouble) {
    // Underflow is no error.
    EXPECT_EQ(parseRealText("1e-400", "."), 0.0);
    // 1e-400 still fits the extended range and becomes zero when stored as a double, while 1e-6000
    // is already too small for the extended type. Both routes must give zero.
    EXPECT_EQ(parseRealText("1e-6000", "."), 0.0);
    EXPECT_EQ(parseRealText("1e-99999999999999999999", "."), 0.0);  // an exponent beyond any integer type
    EXPECT_EQ(parseRealText("4.9406564584124654e-324", "."), std::numeric_limits<double>::denorm_min());
}

TEST(RealText, RejectsWhatIsNotAPlainDecimal) {
    // A number beyond even the extended range, such as 1e5000, counts as malformed, whereas 1e400
    // is an overflow. The bytes E2 88 92 are the Unicode minus sign, which is not accepted in
    // place of the hyphen.
    const RealCase cases[] = {
        {"50.5", ",", 0},
        {"50,5", ".", 0},
        {"inf", ".", 0},
        {"nan", ".", 0},
        {"0x1p3", ".", 0},
        {"1e", ".", 0},
        {"e5", ".", 0},
        {".", ".", 0},
        {"", ".", 0},
        {"\xE2\x88\x92"
         "5",
         ".", 0},
        {"1,2,3", ",", 0},
        {"5 5", ".", 0},
        {"1e5000", ".", 0},
        {"1e99999999999999999999", ".", 0},
        {"1.5f", ".", 0},
        {"\t5", ".", 0},
        {"--5", ".", 0},
        {"1e+-5", ".", 0},
        {"infinity", ".", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { parseRealText(c.text, c.separator); }),
                  "'" + std::string(c.text) + "' is not a valid floating point value")
            << c.text;
}

TEST(RealText, ErrorsQuoteATextWithANulByteWhole) {
    // The literal is split because "\00" would be read as a single octal escape. The length 3 is
    // passed explicitly, since construction from a plain C string would stop at the NUL.
    const std::string text(
        "5\0"
        "0",
        3);
    // Takes message() as a string with its own length; a message carried as a C string would end
    // at the NUL and lose the rest of the quoted text.
    const auto messageOf = [](auto&& call) {
        try {
            call();
        } catch (const EngineError& error) {
            return error.message();
        }
        return std::string("(no error)");
    };
    EXPECT_EQ(messageOf([&] { parseRealText(text, "."); }), "'" + text + "' is not a valid floating point value");
    EXPECT_EQ(messageOf([&] { parseIntegerText(text); }), "'" + text + "' is not a valid integer value");
}

TEST(RealText, BeyondDoubleButWithinExtendedRangeOverflows) {
    // 1e400 fits the 64-bit mantissa format with its wider exponent but not a double, so the fault
    // arises on storing and is reported as arithmetic, without quoting the text.
    EXPECT_EQ(errorOf([] { parseRealText("1e400", "."); }), "Floating point overflow");
    EXPECT_EQ(errorOf([] { parseRealText("-2e308", "."); }), "Floating point overflow");
}

// The 64-bit reading of a plain decimal through the general conversion.
long double generalReading(std::string text) {
    // std::from_chars does not accept a leading plus. The text must not be empty, as front() is
    // called on it.
    if (text.front() == '+') text.erase(0, 1);
    // Skips a minus so that the zero goes between the sign and the point: "-.5" becomes "-0.5".
    const size_t signs = text.front() == '-' ? 1 : 0;
    if (text[signs] == '.') text.insert(signs, "0");
    long double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Short numbers take quicker roads than long ones; the 64-bit reading and
// the double it is stored as must both be the general conversion's, bit for
// bit. 0.002877 shows the double rounding: read straight into a double it
// would be one unit lower.
TEST(RealText, DecimalNumbersReadExactlyAsTheGeneralConversion) {
    // The compiler rounds the literal once, straight to a double, while parseRealText rounds first
    // to 64 bits and then to 53.
    EXPECT_NE(parseRealText("0.002877", "."), 0.002877);
    // Many of these sit where an exact shortcut would stop working: 9007199254740992 is 2^53,
    // 18446744073709551615 is the largest 64-bit integer, and 1e27 is the largest power of ten
    // that a 64-bit mantissa holds exactly, which 1e28 no longer is.
    std::vector<std::string> texts = {
        "0.1",
        "2.675",
        "0.002877",
        "7.4E-06",
        "10.25",
        "+1.50",
        "15e-1",
        "-0.0",
        ".5",
        "5.",
        "9007199254740992",
        "9007199254740993",
        "900719925474099.3",
        "9007199254740.9935",
        "1844674407370955161",
        "18446744073709551615",
        "1e27",
        "1e28",
        "1.5E-27",
        "1.5E-28",
        "123456789012345678.9e-10",
        "0.000000000000000000000000001",
        "3.14159265358979323846",
        "-123.456e-2",
        "4.68",
        "0.0016",
    };
    // The fixed seed makes every run test the same numbers, so a failure can be repeated.
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 20000; ++i) {
        // The random shift of 0 to 63 bits spreads the lengths from one digit to twenty.
        std::string text = std::to_string(random() >> (random() % 64));
        // The point can land anywhere, both ends included: for "123" a remainder of 0 gives
        // "123.", 2 gives "1.23" and 3 gives ".123".
        text.insert(text.size() - random() % (text.size() + 1), ".");
        // The exponent runs from -35 to 34, which takes in both sides of the exact powers of ten.
        if (random() % 2) text += "e" + std::to_string(static_cast<int>(random() % 70) - 35);
        if (random() % 2) text.insert(0, "-");
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const long double expected = generalReading(text);
        const auto read = parseDecimalNumber(text, ".");
        // Has to be an ASSERT, since the next line dereferences the optional.
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_EQ(*read, expected) << text;
        // Compares bit patterns because == treats -0.0 and 0.0 as equal and would miss a lost
        // sign.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(parseRealText(text, ".")),
                  std::bit_cast<std::uint64_t>(static_cast<double>(expected)))
            << text;
    }
}

struct FormatCase {
    double value;
    const char* general;
    const char* cut;
};

TEST(NumberFormat, GeneralAndCutUnderRussianSeparator) {
    // The general form keeps up to 15 significant digits and changes to an exponent from 1e15
    // upwards. The cut form drops what follows the second decimal, so 12.345 gives "12,34" and
    // -1.239 gives "-1,23", and then omits trailing zeros. A result of zero is written without a
    // minus.
    const FormatCase cases[] = {
        {2.5, "2,5", "2,5"},
        {3.0, "3", "3"},
        {12.34, "12,34", "12,34"},
        {12.345, "12,345", "12,34"},
        {12, "12", "12"},
        {0.004, "0,004", "0"},
        {-1.239, "-1,239", "-1,23"},
        {1.239, "1,239", "1,23"},
        {0.999, "0,999", "0,99"},
        {4.68, "4,68", "4,68"},                                           // binary 4.6799999... must not cut to 4,67
        {static_cast<double>(5.0L - 0.0016L * 20 * 10), "4,68", "4,68"},  // the long-term load of the worked example
        {0.29, "0,29", "0,29"},
        {-0.0, "0", "0"},
        {-0.004, "-0,004", "0"},
        {0.1 + 0.2, "0,3", "0,3"},
        {123456789012345.0, "123456789012345", "123456789012345"},
        {999999999999999.0, "999999999999999", "999999999999999"},
        {-7.0, "-7", "-7"},
        {1e15, "1E15", "1E15"},
        {-2.5e20, "-2,5E20", "-2,5E20"},
        {0.00001, "0,00001", "0"},
        {0.0000012, "1,2E-6", "0"},
        {1.0 / 3, "0,333333333333333", "0,33"},
        // Rounding up would leave the range of a double: cut so the text reads back.
        {std::numeric_limits<double>::max(), "1,79769313486231E308", "1,79769313486231E308"},
        {-std::numeric_limits<double>::max(), "-1,79769313486231E308", "-1,79769313486231E308"},
        {std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324", "0"},
        {99.999, "99,999", "99,99"},
        {100.0, "100", "100"},
        {1234.5678, "1234,5678", "1234,56"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatGeneral(c.value, ","), c.general) << c.value;
        EXPECT_EQ(formatCutValue(c.value, ","), c.cut) << c.value;
    }
}

TEST(NumberFormat, SeparatorIsAParameter) {
    EXPECT_EQ(formatGeneral(2.5, "."), "2.5");
    EXPECT_EQ(formatCutValue(2.5678, "."), "2.56");
    // The expected literal is split because a hex escape takes in all hex digits that follow, so
    // "\xAB56" would not end at AB.
    EXPECT_EQ(formatCutValue(2.5678, "\xD9\xAB"),
              "2\xD9\xAB"
              "56");
}

// How the analyses show percents: one decimal, cut as the values are.
TEST(NumberFormat, PercentsAreCutToOneDecimal) {
    // Unlike the cut values, percents keep their zero decimal: 100 shows as "100,0". A small
    // negative such as -0.04 loses its minus along with its digits, and 1e20 falls back to the
    // exponent form.
    const struct {
        double value;
        const char* shown;
    } cases[] = {
        {32.428456, "32,4"}, {32.45, "32,4"},      {99.99, "99,9"}, {99.999999, "99,9"}, {100, "100,0"},
        {0, "0,0"},          {-0.04, "0,0"},       {-1.25, "-1,2"}, {0.05, "0,0"},       {1.0 / 3, "0,3"},
        {1e-300, "0,0"},     {1.5e6, "1500000,0"}, {1e20, "1E20"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatCutPercent(c.value, ","), c.shown) << c.value;
    EXPECT_EQ(formatCutPercent(7.25, "."), "7.2");
    EXPECT_EQ(formatCutPercent(std::numeric_limits<double>::quiet_NaN(), ","), "NAN");
}

// A column of one quantity: every value cut to the same decimals and
// written with all of them.
TEST(NumberFormat, FixedDecimalsAreCutAndAllWritten) {
    // With no decimals the separator is dropped as well, so 7.9 gives "7". Values too large for
    // plain digits ignore the requested decimals, as 1e20 does.
    const struct {
        double value;
        int decimals;
        const char* shown;
    } cases[] = {
        {53, 1, "53,0"},
        {3.16, 1, "3,1"},
        {3.1, 2, "3,10"},
        {2.999, 2, "2,99"},
        {-2.999, 2, "-2,99"},
        {-0.004, 2, "0,00"},
        {7.9, 0, "7"},
        {-0.9, 0, "0"},
        {0, 2, "0,00"},
        {1e-300, 1, "0,0"},
        {12345.678, 2, "12345,67"},
        {1e20, 2, "1E20"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatCutFixed(c.value, c.decimals, ","), c.shown) << c.value;
    EXPECT_EQ(formatCutFixed(std::numeric_limits<double>::infinity(), 2, ","), "INF");
    // Two decimals is the highest count used in the table above; asking for three is an error, not
    // a silent limit.
    EXPECT_THROW(formatCutFixed(1, 3, ","), EngineError);
}

TEST(DecimalSeparator, UsableWhenOneCharacterThatNoNumberHoldsOtherwise) {
    struct Case {
        const char* what;
        std::string separator;
        bool usable;
    };
    // A separator must be exactly one character in well-formed UTF-8, though it may take several
    // bytes, as the Arabic one does. Digits, signs and the exponent letters are excluded because a
    // number could then be split in more than one way; blanks and control characters are excluded
    // too, including those outside ASCII.
    const Case cases[] = {
        {"comma", ",", true},
        {"point", ".", true},
        {"slash", "/", true},
        {"Arabic decimal separator", "\xD9\xAB", true},
        {"empty", "", false},
        {"digit 1", "1", false},
        {"digit 0", "0", false},
        {"plus", "+", false},
        {"minus", "-", false},
        {"exponent e", "e", false},
        {"exponent E", "E", false},
        {"blank", " ", false},
        {"tab", "\t", false},
        {"delete", "\x7f", false},
        {"two characters", ",,", false},
        {"no-break space", "\xC2\xA0", false},
        {"narrow no-break space", "\xE2\x80\xAF", false},
        {"thin space", "\xE2\x80\x89", false},
        {"C1 control", "\xC2\x85", false},
        {"Latin-1 byte, not UTF-8", "\xE9", false},
        {"cut UTF-8 sequence", "\xD9", false},
        {"overlong form of the point", "\xC0\xAE", false},
        {"UTF-16 surrogate", "\xED\xA0\x80", false},
        {"two Arabic separators", "\xD9\xAB\xD9\xAB", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isUsableDecimalSeparator(c.separator), c.usable) << c.what;
}

TEST(NumberFormat, CutTextReadsBackAsTheCutValue) {
    // Cutting may only bring a value nearer to zero, and by less than 0.01: 1.706761 is written
    // "1.7" and loses 0.006761. The 1e-9 allows for binary rounding in the comparison.
    for (double value : {1.706761, 0.615064, 2.311164, -7.777777, 12345.678, 0.01, 0.019999999}) {
        const std::string text = formatCutValue(value, ".");
        const double back = parseRealText(text, ".");
        EXPECT_LE(std::fabs(back), std::fabs(value) + 1e-9) << text;
        EXPECT_LT(std::fabs(value) - std::fabs(back), 0.01 + 1e-9) << text;
    }
}

// The exact text of a double, for a reviewer who recomputes from it: the
// fewest digits that read back as that very double.
TEST(NumberFormat, ExactTextIsTheShortestThatReadsBack) {
    // Differences that the 15-digit form hides appear here: 4.68 - 3.5 gives "1,1799999999999997"
    // where the general form would give "1,18".
    const struct {
        double value;
        const char* exact;
    } cases[] = {
        {0.98, "0,98"},
        {0.1 + 0.2, "0,30000000000000004"},
        {1.0 / 3, "0,3333333333333333"},
        {612.5, "612,5"},
        {200000, "200000"},
        {-24.734191, "-24,734191"},
        {1e-5, "0,00001"},
        {1.5e-6, "1,5E-6"},
        {1.2e-7, "1,2E-7"},
        {static_cast<double>(5.0L - 0.0016L * 20 * 10), "4,68"},
        {4.68 - 3.5, "1,1799999999999997"},
        {1e15, "1E15"},
        {-0.0, "0"},
        {std::numeric_limits<double>::max(), "1,7976931348623157E308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        // "2,10661351680858" is the shortest for a correctly rounding reader,
        // but read through the 64-bit mantissa it gives the next double up.
        {std::bit_cast<double>(0x4000DA5830000901ULL), "2,1066135168085798"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatExact(c.value, ","), c.exact) << c.exact;
        // The text must survive this program's own reader, which rounds twice, so being shortest
        // for some other reader is not enough. Negative zero passes although its sign is lost,
        // because the comparison treats both zeros as equal.
        EXPECT_EQ(parseRealText(formatExact(c.value, ","), ","), c.value) << c.exact;
    }
    EXPECT_EQ(formatExact(-1.5, "."), "-1.5");
}

}  // namespace
