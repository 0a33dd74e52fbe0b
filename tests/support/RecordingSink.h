#pragma once

#include <string>
#include <vector>

#include "engine/CalculationResult.h"

namespace cablesel::testing {

// Remembers every call in order, a value call as its field name and value, a
// verdict call as its text; and what a window would show after them.
class RecordingSink : public ResultSink {
public:
    struct Call {
        std::string what;  // field name, or "verdict"
        double value = 0;
        std::string verdict;
    };

    void showValue(ResultField field, double value) override;
    void showVerdict(const std::string& verdict) override;

    // The call names in order, e.g. "maxSag", ..., "verdict".
    std::vector<std::string> sequence() const;
    std::vector<std::string> verdicts() const;

    std::vector<Call> calls;
    CalculationResult shown;  // the last value of each field, the last verdict
};

// The call names one evaluated row hands over: the thirteen fields in order.
std::vector<std::string> rowSequence();

}  // namespace cablesel::testing
