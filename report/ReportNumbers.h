#pragma once

#include <string>

#include <QString>

#include "engine/Quantities.h"

namespace cablesel::report {

// Numbers as a report writes them, all with the user's decimal separator:
// exactly (the double itself, for a reviewer who recomputes), as the window
// shows them (cut to two decimals), in the general format (inputs,
// ratings), or as a quantity's column shows it (tables).
class ReportNumbers {
public:
    explicit ReportNumbers(std::string decimalSeparator) : separator_(std::move(decimalSeparator)) {}

    QString exact(double value) const;
    QString shown(double value) const;
    QString general(double value) const;
    // As the quantity's column shows it: cut to its decimals, all written.
    QString of(const Quantity& quantity, double value) const;
    const std::string& separator() const { return separator_; }

private:
    std::string separator_;
};

}  // namespace cablesel::report
