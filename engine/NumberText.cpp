#include "engine/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/CheckedArithmetic.h"
#include "engine/EngineError.h"
#include "engine/ShortDecimal.h"

namespace cablesel {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool separatorAt(std::string_view text, size_t i, std::string_view separator) {
    if (separator.empty() || text.size() - i < separator.size()) return false;
    for (size_t k = 0; k < separator.size(); ++k)
        if (text[i + k] != separator[k]) return false;
    return true;
}

// Characters that read as a blank although they are not " ".
constexpr std::pair<char32_t, char32_t> kOtherBlanks[] = {
    {0x00A0, 0x00A0}, {0x1680, 0x1680}, {0x2000, 0x200B}, {0x2028, 0x2029},
    {0x202F, 0x202F}, {0x205F, 0x2060}, {0x3000, 0x3000}, {0xFEFF, 0xFEFF},
};

// The code point of a text that is exactly one well-formed UTF-8 character.
std::optional<char32_t> singleCodePoint(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text.front());
    // Length of the sequence and the smallest code point it may carry.
    const auto [length, smallest] = lead < 0x80   ? std::pair<size_t, char32_t>{1, 0}
                                    : lead < 0xC0 ? std::pair<size_t, char32_t>{0, 0}
                                    : lead < 0xE0 ? std::pair<size_t, char32_t>{2, 0x80}
                                    : lead < 0xF0 ? std::pair<size_t, char32_t>{3, 0x800}
                                    : lead < 0xF8 ? std::pair<size_t, char32_t>{4, 0x10000}
                                                  : std::pair<size_t, char32_t>{0, 0};
    if (length == 0 || text.size() != length) return std::nullopt;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (const char byte : text.substr(1)) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (static_cast<unsigned char>(byte) & 0x3F);
    }
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return c;
}

std::string_view skipLeadingBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

// A number's decimal digits d1 d2 ... with value 0.d1d2... * 10^(exponent+1).
struct DecimalDigits {
    bool negative = false;
    std::string digits;  // no leading zeros; empty for zero
    int exponent = 0;    // power of ten of the first digit
};

// A number as to_chars writes it in scientific notation, taken apart.
DecimalDigits digitsOfScientific(std::string_view text);

// Between these magnitudes the rounded value is a normal double.
constexpr double kSafelyRoundedFrom = 1e-300;
constexpr double kSafelyRoundedTo = 1e300;

// The value rounded to 15 significant digits; cut instead where rounding
// would leave the range of a double, so that every text reads back.
DecimalDigits decimalDigitsOf(double value) {
    char buffer[64];
    auto converted = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    double readBack = 0;
    const double magnitude = std::fabs(value);
    if ((magnitude < kSafelyRoundedFrom || magnitude > kSafelyRoundedTo) &&
        std::from_chars(buffer, converted.ptr, readBack).ec == std::errc::result_out_of_range) {
        converted = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 16);
        const std::string_view full(buffer, converted.ptr - buffer);
        const std::string cut =
            std::string(full.substr(0, full.find('.') + 15)) + std::string(full.substr(full.find('e')));
        std::copy(cut.begin(), cut.end(), buffer);
        converted.ptr = buffer + cut.size();
    }
    return digitsOfScientific(std::string_view(buffer, converted.ptr - buffer));
}

// True when both a correctly rounding reader and the program's own reading
// (through a 64-bit mantissa) take the text back as the value.
bool readsBackAs(std::string_view text, double value) {
    double correctlyRounded = 0;
    double stored = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), correctlyRounded);
    return ec == std::errc() && end == text.data() + text.size() && correctlyRounded == value &&
           parseStoredDecimal(text, ".", stored) && stored == value;
}

// Seventeen significant digits read back as the double under either reading.
constexpr int kAlwaysExactPrecision = 16;

// The digits of the double itself: the shortest text that reads back as it.
// The shortest one of a correctly rounding reader can read, through the
// 64-bit mantissa, as a neighbour; then more digits are written.
DecimalDigits exactDigitsOf(double value) {
    char buffer[64];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    const std::string_view shortest(buffer, end - buffer);
    const size_t point = shortest.find('.');
    int precision = point == std::string_view::npos ? 0 : static_cast<int>(shortest.find('e') - point - 1);
    while (precision < kAlwaysExactPrecision && !readsBackAs(std::string_view(buffer, end - buffer), value))
        end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, ++precision).ptr;
    return digitsOfScientific(std::string_view(buffer, end - buffer));
}

DecimalDigits digitsOfScientific(std::string_view text) {
    DecimalDigits result;
    if (text.front() == '-') {
        result.negative = true;
        text.remove_prefix(1);
    }
    const auto e = text.find('e');
    for (char c : text.substr(0, e))
        if (isDigit(c)) result.digits.push_back(c);
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    result.exponent = exponent;
    while (!result.digits.empty() && result.digits.back() == '0') result.digits.pop_back();
    return result;
}

std::string layoutDecimal(const DecimalDigits& number, std::string_view separator) {
    if (number.digits.empty()) return "0";
    std::string text = number.negative ? "-" : "";
    const std::string& digits = number.digits;
    const int exponent = number.exponent;
    if (exponent >= 15 || exponent < -5) {
        text += digits[0];
        if (digits.size() > 1) {
            text += separator;
            text.append(digits, 1);
        }
        text += 'E';
        text += std::to_string(exponent);
        return text;
    }
    if (exponent < 0) {
        text += '0';
        text += separator;
        text.append(static_cast<size_t>(-exponent - 1), '0');
        text += digits;
        return text;
    }
    const size_t wholeDigits = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= wholeDigits) {
        text += digits;
        text.append(wholeDigits - digits.size(), '0');
        return text;
    }
    text.append(digits, 0, wholeDigits);
    text += separator;
    text.append(digits, wholeDigits);
    return text;
}

constexpr double kWholeDigitsShownBelow = 1e15;

std::string specialText(double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// A plain decimal number taken apart.
struct DecimalText {
    bool negative = false;
    std::string_view whole;  // digits before the separator
    bool hasSeparator = false;
    std::string_view fraction;      // digits after it
    long long exponent = 0;         // capped far beyond the range of any value
    std::string_view exponentText;  // after the "e": optional sign and digits
};

std::string_view digitRun(std::string_view text, size_t& i) {
    const size_t start = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    return {text.data() + start, i - start};
}

// False when the text is not of the plain decimal form.
bool splitDecimal(std::string_view text, std::string_view separator, DecimalText& number) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        number.negative = text[i] == '-';
        ++i;
    }
    number.whole = digitRun(text, i);
    if (separatorAt(text, i, separator)) {
        i += separator.size();
        number.hasSeparator = true;
        number.fraction = digitRun(text, i);
    }
    if (number.whole.empty() && number.fraction.empty()) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        const size_t start = ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        const std::string_view digits = digitRun(text, i);
        if (digits.empty()) return false;
        for (const char c : digits)
            if (number.exponent < 1'000'000'000) number.exponent = number.exponent * 10 + (c - '0');
        if (negativeExponent) number.exponent = -number.exponent;
        number.exponentText = {text.data() + start, i - start};
    }
    return i == text.size();
}

std::optional<long double> exactValue(const DecimalText& number) {
    const long long power = number.exponent - static_cast<long long>(number.fraction.size());
    if (power < -kMaxExactPower || power > kMaxExactPower) return std::nullopt;
    unsigned long long mantissa = 0;
    size_t significantDigits = 0;
    for (const std::string_view digits : {number.whole, number.fraction}) {
        for (const char c : digits) {
            if (significantDigits == 0 && c == '0') continue;
            if (++significantDigits > kMaxExactDigits) return std::nullopt;
            mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
        }
    }
    const long double value = exactProduct(mantissa, power);
    return number.negative ? -value : value;
}

// Power of ten of the first non-zero digit plus one (0.5 gives 0, 5 gives 1),
// to tell overflow from underflow; the number is not zero.
long long magnitudeOf(const DecimalText& number) {
    const size_t firstNonZero = number.whole.find_first_not_of('0');
    if (firstNonZero != std::string_view::npos) return static_cast<long long>(number.whole.size() - firstNonZero);
    return -static_cast<long long>(number.fraction.find_first_not_of('0'));
}

// Any number of the form, through the general conversion.
std::optional<long double> generalValue(const DecimalText& number) {
    // The general conversion reads "." whatever the separator; a leading "0"
    // keeps ".5" valid for it.
    std::string normalized = number.negative ? "-0" : "0";
    normalized += number.whole;
    if (number.hasSeparator) {
        normalized += '.';
        normalized += number.fraction;
    }
    if (!number.exponentText.empty()) {
        normalized += 'e';
        normalized += number.exponentText;
    }
    long double value = 0;
    const char* first = normalized.data();
    const char* last = first + normalized.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (magnitudeOf(number) + number.exponent > 0) return std::nullopt;  // beyond the 64-bit-mantissa range
        return number.negative ? -0.0L : 0.0L;                               // underflow reads as zero
    }
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

}  // namespace

std::optional<long double> parseDecimalNumber(std::string_view text, std::string_view decimalSeparator) {
    DecimalText number;
    if (!splitDecimal(text, decimalSeparator, number)) return std::nullopt;
    const auto isZero = [](std::string_view digits) { return digits.find_first_not_of('0') == std::string_view::npos; };
    if (isZero(number.whole) && isZero(number.fraction)) return number.negative ? -0.0L : 0.0L;
    if (const auto value = exactValue(number)) return value;
    return generalValue(number);
}

bool parseStoredDecimal(std::string_view text, std::string_view decimalSeparator, double& stored) {
    if (decimalSeparator.size() == 1 && readShortDecimal(text, decimalSeparator.front(), stored)) return true;
    const auto value = parseDecimalNumber(text, decimalSeparator);
    if (!value) return false;
    stored = Ext(*value).stored();
    return true;
}

std::int32_t parseIntegerText(std::string_view text) {
    const auto fail = [&]() -> std::int32_t {
        throw EngineError("'" + std::string(text) + "' is not a valid integer value");
    };
    std::string_view rest = skipLeadingBlanks(text);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    int base = 10;
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16;
        rest.remove_prefix(2);
    } else if (!rest.empty() && (rest.front() == '$' || rest.front() == 'x' || rest.front() == 'X')) {
        base = 16;
        rest.remove_prefix(1);
    }
    if (rest.empty()) return fail();
    const long long limit = negative ? 2147483648LL : 2147483647LL;
    long long magnitude = 0;
    for (char c : rest) {
        const int digit = base == 16 ? hexDigitValue(c) : (isDigit(c) ? c - '0' : -1);
        if (digit < 0) return fail();
        magnitude = magnitude * base + digit;
        if (magnitude > limit) return fail();
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

double parseRealText(std::string_view text, std::string_view decimalSeparator) {
    std::string_view number = skipLeadingBlanks(text);
    while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
    double value;
    if (!parseStoredDecimal(number, decimalSeparator, value))
        throw EngineError("'" + std::string(text) + "' is not a valid floating point value");
    return value;
}

bool isUsableDecimalSeparator(std::string_view separator) {
    const std::optional<char32_t> c = singleCodePoint(separator);
    if (!c) return false;
    if (*c < 0x80)
        return *c > ' ' && *c < 0x7f && std::string_view("0123456789+-eE").find(separator) == std::string_view::npos;
    if (*c < 0xA0) return false;  // C1 control characters
    return std::none_of(std::begin(kOtherBlanks), std::end(kOtherBlanks),
                        [&](const auto& blanks) { return *c >= blanks.first && *c <= blanks.second; });
}

std::string formatGeneral(double value, std::string_view decimalSeparator) {
    if (!std::isfinite(value)) return specialText(value);
    if (value == 0) return "0";
    // A whole number below 10^15, such as a rating, shows all its digits.
    if (std::fabs(value) < kWholeDigitsShownBelow && value == std::trunc(value)) {
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value)).ptr;
        return std::string(buffer, end);
    }
    return layoutDecimal(decimalDigitsOf(value), decimalSeparator);
}

std::string formatExact(double value, std::string_view decimalSeparator) {
    if (!std::isfinite(value)) return specialText(value);
    if (value == 0) return "0";
    return layoutDecimal(exactDigitsOf(value), decimalSeparator);
}

// The decimals the main window cuts its values to.
constexpr int kCutDecimals = 2;

std::string formatCutValue(double value, std::string_view decimalSeparator) {
    if (!std::isfinite(value)) return specialText(value);
    if (value == 0) return "0";
    DecimalDigits number = decimalDigitsOf(value);
    // Keep the digits down to the hundredths; the rest is cut, never rounded.
    const long long kept = static_cast<long long>(number.exponent) + 1 + kCutDecimals;
    if (kept <= 0) return "0";
    if (kept < static_cast<long long>(number.digits.size())) number.digits.resize(static_cast<size_t>(kept));
    while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
    return layoutDecimal(number, decimalSeparator);
}

std::string formatCutFixed(double value, int decimals, std::string_view decimalSeparator) {
    if (decimals < 0 || decimals > kCutDecimals) throw EngineError("decimals out of range");
    // Cut to hundredths, then what lies past the decimals kept cut off: the
    // same digits as a cut to those decimals.
    std::string text = formatCutValue(value, ".");
    if (text.find_first_not_of("-0123456789.") != std::string::npos) return formatCutValue(value, decimalSeparator);
    std::size_t point = text.find('.');
    if (point == std::string::npos) {
        point = text.size();
        text += '.';
    }
    text.resize(point + 1 + static_cast<std::size_t>(decimals), '0');
    if (decimals == 0) text.pop_back();
    if (text.find_first_of("123456789") == std::string::npos && text.front() == '-') text.erase(0, 1);
    const std::size_t shownPoint = text.find('.');
    return shownPoint == std::string::npos ? text : text.replace(shownPoint, 1, decimalSeparator);
}

std::string formatCutPercent(double value, std::string_view decimalSeparator) {
    return formatCutFixed(value, 1, decimalSeparator);
}

}  // namespace cablesel
