#pragma once

#include <string>

#include <QString>

namespace cablesel::report {

// Numbers as a report writes them, all with the user's decimal separator:
// exactly (the double itself, for a reviewer who recomputes), as the window
// shows them (cut to two decimals), or in the general format (inputs,
// ratings, table values).
class ReportNumbers {
public:
    explicit ReportNumbers(std::string decimalSeparator) : separator_(std::move(decimalSeparator)) {}

    QString exact(double value) const;
    QString shown(double value) const;
    QString general(double value) const;
    const std::string& separator() const { return separator_; }

private:
    std::string separator_;
};

}  // namespace cablesel::report
