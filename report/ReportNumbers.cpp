/*
 * Each method passes the value and the stored separator to an engine formatter and converts the
 * returned UTF-8 text to a QString, so the number format itself is decided outside this class.
 */
#include "report/ReportNumbers.h"

#include "engine/NumberText.h"

namespace cablesel::report {

QString ReportNumbers::exact(double value) const { return QString::fromStdString(formatExact(value, separator_)); }

QString ReportNumbers::shown(double value) const { return QString::fromStdString(formatCutValue(value, separator_)); }

QString ReportNumbers::general(double value) const { return QString::fromStdString(formatGeneral(value, separator_)); }

QString ReportNumbers::of(const Quantity& quantity, double value) const {
    return QString::fromStdString(quantityText(quantity, value, separator_));
}

}  // namespace cablesel::report
