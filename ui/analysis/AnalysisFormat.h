#pragma once

#include <optional>
#include <string_view>

#include <QString>

class QLineEdit;

namespace cablesel::ui {

// A value as the main window shows values: cut to two decimals.
QString cutText(double value, std::string_view decimalSeparator);

// A percent: one decimal, cut.
QString percentText(double value, std::string_view decimalSeparator);

// A number as the user would type it: up to 15 significant digits.
QString generalText(double value, std::string_view decimalSeparator);

// The number in an input, read as the main window's inputs are read;
// raises the engine's conversion error.
double readReal(const QLineEdit& input, std::string_view decimalSeparator);
// None for an empty input (blanks only).
std::optional<double> readOptionalReal(const QLineEdit& input, std::string_view decimalSeparator);
int readInteger(const QLineEdit& input);

}  // namespace cablesel::ui
