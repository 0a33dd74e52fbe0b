#pragma once

#include <cstddef>
#include <string_view>

// The short plain decimals that make up nearly all of a catalogue, read in
// one pass. Inline: the catalogue reader takes every value through it.
namespace cablesel {

// When the digits from the first non-zero one on are at most 19 and the power
// of ten lies within +-27, both are exact long doubles and one
// multiplication or division rounds the value correctly (Clinger's fast
// path), sparing the general conversion.
inline constexpr size_t kMaxExactDigits = 19;
inline constexpr long long kMaxExactPower = 27;
inline constexpr long double kPowersOfTen[kMaxExactPower + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
    1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L,
};

inline long double exactProduct(unsigned long long mantissa, long long power) {
    const long double m = static_cast<long double>(mantissa);
    return power >= 0 ? m * kPowersOfTen[power] : m / kPowersOfTen[-power];
}

// A number m / 10^k with a whole m <= 2^53 and k <= 3 (whole numbers and
// decimal fractions of up to three places) is stored without the 64-bit
// mantissa: the double quotient, m and 10^k being exact doubles, already is
// the double that the 64-bit reading is stored as. Let x = m / 10^k lie in
// [2^e, 2^(e+1)), e <= 53. Rounding x to 64 bits and then to 53 differs from
// rounding it to 53 bits at once only if the 64-bit rounding lands on a
// midpoint M between two doubles while x != M. M is an odd multiple of
// 2^(e-53), so x - M = n / (10^k * 2^(53-e)) with a whole n != 0, and
// |x - M| >= 2^(e-53) / 10^k > 2^(e-64), half a unit in the last place of a
// 64-bit mantissa, because 10^k < 2^11.
inline constexpr long long kMaxDirectPlaces = 3;
inline constexpr unsigned long long kMaxDirectMantissa = 1ULL << 53;
inline constexpr double kDirectDivisors[kMaxDirectPlaces + 1] = {1, 10, 100, 1000};

// The value of `digits` digits read as the whole `mantissa`, the last
// `fractionDigits` of them after the separator, times ten to `exponent`, as
// stored in a double; false where it is not that exact (the general road).
[[gnu::always_inline]] inline bool storeShortDecimal(unsigned long long mantissa, long long digits,
                                                     long long fractionDigits, long long exponent, bool negative,
                                                     double& stored) {
    if (digits == 0 || digits > static_cast<long long>(kMaxExactDigits)) return false;
    const long long power = exponent - fractionDigits;
    double value;
    if (mantissa == 0) {
        value = 0;
    } else if (power <= 0 && power >= -kMaxDirectPlaces && mantissa <= kMaxDirectMantissa) {
        // Below 2^63: the signed conversion, one instruction, gives the same.
        value = static_cast<double>(static_cast<long long>(mantissa)) / kDirectDivisors[-power];
    } else if (power >= -kMaxExactPower && power <= kMaxExactPower) {
        value = static_cast<double>(exactProduct(mantissa, power));  // below 10^46: no overflow
    } else {
        return false;
    }
    stored = negative ? -value : value;
    return true;
}

// The usual short number (at most 19 digits, a one-character separator, an
// exponent of at most four digits) as stored in a double, in a single pass
// over its characters; false for any other text, valid or not, which then
// takes the general road (parseStoredDecimal).
inline constexpr int kMaxQuickExponentDigits = 4;

[[gnu::always_inline]] inline bool readShortDecimal(std::string_view text, char separator, double& stored) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+')) ++p;
    unsigned long long mantissa = 0;
    const auto addDigits = [&] {
        const char* const first = p;
        for (; p != end && *p >= '0' && *p <= '9'; ++p) mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
        return p - first;
    };
    long long digits = addDigits();
    long long fractionDigits = 0;
    if (p != end && *p == separator) {
        ++p;
        fractionDigits = addDigits();
        digits += fractionDigits;
    }
    long long exponent = 0;
    if (p != end) {
        if (*p != 'e' && *p != 'E') return false;
        ++p;
        const bool negativeExponent = p != end && *p == '-';
        if (p != end && (*p == '-' || *p == '+')) ++p;
        const char* const exponentStart = p;
        for (; p != end && *p >= '0' && *p <= '9'; ++p) {
            if (p - exponentStart == kMaxQuickExponentDigits) return false;
            exponent = exponent * 10 + (*p - '0');
        }
        if (p != end || p == exponentStart) return false;
        if (negativeExponent) exponent = -exponent;
    }
    return storeShortDecimal(mantissa, digits, fractionDigits, exponent, negative, stored);
}

// The same number, its text ended by the first byte of 0 to 32 (the
// catalogue's separators, which the reader's block always ends with), '.'
// before the fraction: the reader scans it in place with no bound to check.
// Where its text ends, or null for any other text, which then is read as
// readShortDecimal and the general road read it.
[[gnu::always_inline]] inline const char* readShortDecimalBeforeSeparator(const char* p, double& stored) {
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    unsigned long long mantissa = 0;
    const auto addDigits = [&] {
        const char* const first = p;
        for (unsigned digit; (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p)
            mantissa = mantissa * 10 + digit;
        return p - first;
    };
    long long digits = addDigits();
    long long fractionDigits = 0;
    if (*p == '.') {
        ++p;
        fractionDigits = addDigits();
        digits += fractionDigits;
    }
    long long exponent = 0;
    if (*p == 'e' || *p == 'E') {
        ++p;
        const bool negativeExponent = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        const char* const exponentStart = p;
        for (unsigned digit; (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) {
            if (p - exponentStart == kMaxQuickExponentDigits) return nullptr;
            exponent = exponent * 10 + digit;
        }
        if (p == exponentStart) return nullptr;
        if (negativeExponent) exponent = -exponent;
    }
    if (static_cast<unsigned char>(*p) > 32) return nullptr;
    return storeShortDecimal(mantissa, digits, fractionDigits, exponent, negative, stored) ? p : nullptr;
}

}  // namespace cablesel
