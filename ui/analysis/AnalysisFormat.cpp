/*
 * Bridges the engine's std::string number texts and Qt's strings for the analysis windows.
 * Cutting, formatting and parsing are left to the engine; the code here converts around those
 * calls. A window should show and read a number with the same decimal separator, which the caller
 * passes in.
 */
#include "ui/analysis/AnalysisFormat.h"

#include <QLineEdit>

#include "engine/NumberText.h"

namespace cablesel::ui {
QString columnHeader(const std::string& header) {
    QStringList lines;
    for (const std::string& line : wrappedHeader(header, kHeaderLineWidth)) lines << QString::fromStdString(line);
    return lines.join(u'\n');
}

QString columnHeader(const Quantity& quantity) { return columnHeader(quantityHeader(quantity)); }

QStringList columnHeaders(std::initializer_list<const Quantity*> quantities) {
    QStringList headers;
    for (const Quantity* quantity : quantities) headers << columnHeader(*quantity);
    return headers;
}

QString quantityCell(const Quantity& quantity, double value, std::string_view decimalSeparator) {
    return QString::fromStdString(quantityText(quantity, value, decimalSeparator));
}

QString cutText(double value, std::string_view decimalSeparator) {
    return QString::fromStdString(formatCutValue(value, decimalSeparator));
}

QString generalText(double value, std::string_view decimalSeparator) {
    return QString::fromStdString(formatGeneral(value, decimalSeparator));
}

double readReal(const QLineEdit& input, std::string_view decimalSeparator) {
    return parseRealText(input.text().toStdString(), decimalSeparator);
}

std::optional<double> readOptionalReal(const QLineEdit& input, std::string_view decimalSeparator) {
    // Only a blank field gives nullopt. Other text goes to readReal, so a mistyped number raises
    // the conversion error instead of passing for a missing one.
    if (input.text().trimmed().isEmpty()) return std::nullopt;
    return readReal(input, decimalSeparator);
}

int readInteger(const QLineEdit& input) { return parseIntegerText(input.text().toStdString()); }

}  // namespace cablesel::ui
