#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include <QString>
#include <QStringList>

#include "engine/Quantities.h"

class QLineEdit;

namespace cablesel::ui {

// A value as the main window shows values: cut to two decimals.
QString cutText(double value, std::string_view decimalSeparator);

// A quantity's column header, broken over lines for a narrow column.
QString columnHeader(const Quantity& quantity);
QString columnHeader(const std::string& header);
QStringList columnHeaders(std::initializer_list<const Quantity*> quantities);

// A quantity's value as its column shows it (cut to its decimals).
QString quantityCell(const Quantity& quantity, double value, std::string_view decimalSeparator);

// A number as the user would type it: up to 15 significant digits.
QString generalText(double value, std::string_view decimalSeparator);

// The number in an input, read as the main window's inputs are read;
// raises the engine's conversion error.
double readReal(const QLineEdit& input, std::string_view decimalSeparator);
// None for an empty input (blanks only).
std::optional<double> readOptionalReal(const QLineEdit& input, std::string_view decimalSeparator);
int readInteger(const QLineEdit& input);

}  // namespace cablesel::ui
