#pragma once

#include <string>

#include "engine/CalculationResult.h"

namespace cablesel::testing {

// Takes every call and keeps nothing.
class NullSink : public ResultSink {
public:
    void showValue(ResultField, double) override {}
    void showVerdict(const std::string&) override {}
};

}  // namespace cablesel::testing
