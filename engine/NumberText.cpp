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
    return !separator.empty() && text.substr(i).starts_with(separator);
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

// The value rounded to 15 significant digits; cut instead where rounding
// would leave the range of a double, so that every text reads back.
DecimalDigits decimalDigitsOf(double value) {
    char buffer[64];
    auto converted = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    double readBack = 0;
    if (std::from_chars(buffer, converted.ptr, readBack).ec == std::errc::result_out_of_range) {
        converted = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 16);
        const std::string_view full(buffer, converted.ptr - buffer);
        const std::string cut =
            std::string(full.substr(0, full.find('.') + 15)) + std::string(full.substr(full.find('e')));
        std::copy(cut.begin(), cut.end(), buffer);
        converted.ptr = buffer + cut.size();
    }
    std::string_view text(buffer, converted.ptr - buffer);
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

std::string specialText(double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// The digits of a decimal number as one integer and a power of ten. When the
// integer has at most 19 digits and the power lies within +-27, both are
// exact long doubles and one multiplication or division rounds the value
// correctly (Clinger's fast path), sparing the general conversion.
class ExactDecimal {
public:
    void addDigit(char digit, bool afterSeparator) {
        if (afterSeparator) ++fractionDigits_;
        if (significantDigits_ == 0 && digit == '0') return;
        if (++significantDigits_ > kMaxDigits) return;
        mantissa_ = mantissa_ * 10 + static_cast<unsigned>(digit - '0');
    }

    std::optional<long double> value(long long exponent) const {
        if (significantDigits_ > kMaxDigits) return std::nullopt;
        const long long power = exponent - fractionDigits_;
        if (power < -kMaxPower || power > kMaxPower) return std::nullopt;
        const long double m = static_cast<long double>(mantissa_);
        return power >= 0 ? m * kPowersOfTen[power] : m / kPowersOfTen[-power];
    }

private:
    static constexpr int kMaxDigits = 19;
    static constexpr int kMaxPower = 27;
    static constexpr long double kPowersOfTen[kMaxPower + 1] = {
        1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
        1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L,
    };
    unsigned long long mantissa_ = 0;
    int significantDigits_ = 0;
    long long fractionDigits_ = 0;
};

}  // namespace

std::optional<long double> parseDecimalNumber(std::string_view text, std::string_view decimalSeparator) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Power of ten of the first non-zero digit, to tell overflow from underflow.
    long long magnitude = 0;
    bool seenNonZero = false;
    ExactDecimal exact;
    const size_t wholeStart = i;
    while (i < text.size() && isDigit(text[i])) {
        if (text[i] != '0') seenNonZero = true;
        if (seenNonZero) ++magnitude;
        exact.addDigit(text[i], false);
        ++i;
    }
    const std::string_view whole = text.substr(wholeStart, i - wholeStart);
    std::optional<std::string_view> fraction;
    if (separatorAt(text, i, decimalSeparator)) {
        i += decimalSeparator.size();
        const size_t fractionStart = i;
        while (i < text.size() && isDigit(text[i])) {
            if (!seenNonZero) {
                if (text[i] != '0')
                    seenNonZero = true;
                else
                    --magnitude;
            }
            exact.addDigit(text[i], true);
            ++i;
        }
        fraction = text.substr(fractionStart, i - fractionStart);
    }
    if (whole.empty() && (!fraction || fraction->empty())) return std::nullopt;
    long long exponent = 0;
    std::string_view exponentText;  // after the "e": optional sign and digits
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const size_t exponentStart = i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        size_t exponentDigits = 0;
        while (i < text.size() && isDigit(text[i])) {
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
            ++exponentDigits;
            ++i;
        }
        if (exponentDigits == 0) return std::nullopt;
        if (negativeExponent) exponent = -exponent;
        exponentText = text.substr(exponentStart, i - exponentStart);
    }
    if (i != text.size()) return std::nullopt;
    const long double zero = negative ? -0.0L : 0.0L;
    if (!seenNonZero) return zero;

    if (const auto value = exact.value(exponent)) return negative ? -*value : *value;

    // The general conversion reads "." whatever the separator; a leading "0"
    // keeps ".5" valid for it.
    std::string normalized = negative ? "-0" : "0";
    normalized += whole;
    if (fraction) {
        normalized += '.';
        normalized += *fraction;
    }
    if (!exponentText.empty()) {
        normalized += 'e';
        normalized += exponentText;
    }
    long double value = 0;
    const char* first = normalized.data();
    const char* last = first + normalized.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (magnitude + exponent > 0) return std::nullopt;  // beyond the 64-bit-mantissa range
        return zero;                                        // underflow reads as zero
    }
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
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
    const auto value = parseDecimalNumber(number, decimalSeparator);
    if (!value) throw EngineError("'" + std::string(text) + "' is not a valid floating point value");
    return Ext(*value).stored();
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
    return layoutDecimal(decimalDigitsOf(value), decimalSeparator);
}

std::string formatCutValue(double value, std::string_view decimalSeparator) {
    if (!std::isfinite(value)) return specialText(value);
    if (value == 0) return "0";
    DecimalDigits number = decimalDigitsOf(value);
    // Keep the digits down to the hundredths; the rest is cut, never rounded.
    const long long kept = static_cast<long long>(number.exponent) + 3;
    if (kept <= 0) return "0";
    if (kept < static_cast<long long>(number.digits.size())) number.digits.resize(static_cast<size_t>(kept));
    while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
    return layoutDecimal(number, decimalSeparator);
}

std::string formatCutPercent(double value, std::string_view decimalSeparator) {
    // Cut to hundredths, then the hundredths cut off: the same digits as a
    // cut to tenths.
    std::string text = formatCutValue(value, ".");
    if (text.find_first_not_of("-0123456789.") != std::string::npos) return formatCutValue(value, decimalSeparator);
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        text += ".0";
    else
        text.resize(point + 2);
    if (text == "-0.0") text = "0.0";  // a small negative cut to nothing
    return text.replace(text.find('.'), 1, decimalSeparator);
}

}  // namespace cablesel
