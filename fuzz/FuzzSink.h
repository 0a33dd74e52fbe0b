#pragma once

// A sink that checks the order in which the engine hands values over and
// that every shown value reads back as the number it shows.
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/CalculationResult.h"
#include "engine/NumberText.h"

class FuzzSink : public cablesel::ResultSink {
public:
    explicit FuzzSink(std::string separator) : separator_(std::move(separator)) {}

    void showValue(cablesel::ResultField field, double value) override {
        if (static_cast<int>(field) != next_) std::abort();
        next_ = (next_ + 1) % static_cast<int>(cablesel::kResultFields.size());
        if (!std::isfinite(value)) std::abort();
        const std::string text = cablesel::formatCutValue(value, separator_);
        if (cablesel::formatCutValue(cablesel::parseRealText(text, separator_), separator_) != text) std::abort();
    }
    void showVerdict(const std::string& verdict) override {
        if (next_ != 0 || verdict.empty()) std::abort();
        ++verdicts_;
    }
    int verdicts() const { return verdicts_; }

private:
    std::string separator_;
    int next_ = 0;
    int verdicts_ = 0;
};
