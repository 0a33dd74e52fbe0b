#pragma once

#include <array>
#include <string>

#include "engine/ResultField.h"

namespace cablesel {

// Everything one calculation shows; numbers unrounded.
struct CalculationResult {
    std::array<double, kResultFields.size()> values{};  // indexed by ResultField
    double rating = 0;                                  // kN, ratedLoad of the last evaluated row
    std::string verdict;                                // the last verdict written
    bool noCableFits = false;
    int rowsEvaluated = 0;

    // Raise EngineError for a value outside the enumeration.
    double& value(ResultField field) { return values[resultFieldIndex(field)]; }
    double value(ResultField field) const { return values[resultFieldIndex(field)]; }
};

// How the engine hands each shown value to whoever displays it, the moment
// it is computed.
class ResultSink {
public:
    virtual ~ResultSink() = default;
    virtual void showValue(ResultField field, double value) = 0;
    virtual void showVerdict(const std::string& verdict) = 0;
};

}  // namespace cablesel
