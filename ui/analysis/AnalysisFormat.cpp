#include "ui/analysis/AnalysisFormat.h"

#include <QLineEdit>

#include "engine/NumberText.h"

namespace cablesel::ui {

QString cutText(double value, std::string_view decimalSeparator) {
    return QString::fromStdString(formatCutValue(value, decimalSeparator));
}

QString percentText(double value, std::string_view decimalSeparator) {
    return QString::fromStdString(formatCutPercent(value, decimalSeparator));
}

QString generalText(double value, std::string_view decimalSeparator) {
    return QString::fromStdString(formatGeneral(value, decimalSeparator));
}

double readReal(const QLineEdit& input, std::string_view decimalSeparator) {
    return parseRealText(input.text().toStdString(), decimalSeparator);
}

std::optional<double> readOptionalReal(const QLineEdit& input, std::string_view decimalSeparator) {
    if (input.text().trimmed().isEmpty()) return std::nullopt;
    return readReal(input, decimalSeparator);
}

int readInteger(const QLineEdit& input) { return parseIntegerText(input.text().toStdString()); }

}  // namespace cablesel::ui
