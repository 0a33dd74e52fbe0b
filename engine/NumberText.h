#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cablesel {

// A plain decimal number: optional sign, digits with at most one separator
// (at least one digit), optional exponent "E"/"e" with optional sign and
// digits. Nothing else: no blanks, "inf", "nan" or hex. Read with a 64-bit
// mantissa; nullopt when the text is not of that form or lies beyond even
// the 64-bit-mantissa range. Values too small for that range read as 0.
std::optional<long double> parseDecimalNumber(std::string_view text, std::string_view decimalSeparator);

// The same number as stored in a double: false when the text is not of
// that form; raises "Floating point overflow" for a number beyond a double.
// (A bool and an out-parameter rather than an optional: this reads every
// catalogue value, and an optional double comes back through memory.)
bool parseStoredDecimal(std::string_view text, std::string_view decimalSeparator, double& stored);

// An integer text as the user types it; raises
// "'<text>' is not a valid integer value".
std::int32_t parseIntegerText(std::string_view text);

// A real text as the user types it (blanks allowed before and after); raises
// "'<text>' is not a valid floating point value", or "Floating point
// overflow" for a number that does not fit a double.
double parseRealText(std::string_view text, std::string_view decimalSeparator);

// Whether numbers can be read and shown with this decimal separator: one
// character (UTF-8) that is not a digit, a sign, an exponent letter, a blank
// or a control character.
bool isUsableDecimalSeparator(std::string_view separator);

// The value rounded to 15 significant digits, trailing zeros removed,
// exponent notation from 1E15 up and below 0.00001.
std::string formatGeneral(double value, std::string_view decimalSeparator);

// The double itself: the fewest significant digits (at most 17) that read
// back as exactly this double, laid out as formatGeneral lays out its digits.
std::string formatExact(double value, std::string_view decimalSeparator);

// The value cut toward zero to two decimals (of its 15-digit decimal
// reading), then written as formatGeneral writes it.
std::string formatCutValue(double value, std::string_view decimalSeparator);

// The value cut toward zero as formatCutValue cuts it, to at most two
// decimals, then written with exactly that many ("53,0", "3,10", "4"), so
// that a column of them reads aligned. A value formatCutValue writes in
// exponent notation, or not finite, is written as it writes it.
std::string formatCutFixed(double value, int decimals, std::string_view decimalSeparator);

// A percent with one decimal, cut (so a load short of the limit never shows
// 100,0): "32,4", "100,0".
std::string formatCutPercent(double value, std::string_view decimalSeparator);

}  // namespace cablesel
