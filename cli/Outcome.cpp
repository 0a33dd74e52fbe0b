/*
 * Runs one calculation and records what happened: a sink writes each value and verdict into the
 * Outcome as it is handed over, so what arrived before a failure survives beside the error text.
 */
#include "cli/Outcome.h"

#include <algorithm>
#include <utility>

#include "cli/RequestError.h"

namespace cablesel::cli {
namespace {

class RecordingSink : public ResultSink {
public:
    explicit RecordingSink(Outcome& outcome) : outcome_(outcome) {}
    void showValue(ResultField field, double value) override { outcome_.handed[static_cast<size_t>(field)] = value; }
    void showVerdict(const std::string& verdict) override { outcome_.verdicts.push_back(verdict); }

private:
    Outcome& outcome_;
};

}  // namespace

bool Outcome::anythingHanded() const {
    return !verdicts.empty() || std::any_of(handed.begin(), handed.end(), [](const auto& v) { return v.has_value(); });
}

Outcome calculate(const InputTexts& texts, const CalculationOptions& options) {
    Outcome outcome;
    RecordingSink sink(outcome);
    outcome.method = texts.method.method;
    // ok turns true only when no error text came back. Running out of memory leaves as an
    // exception instead, and no Outcome is returned.
    if (std::optional<std::string> error =
            requestErrorOf([&] { outcome.result = runCalculation(texts, sink, options, outcome.trace); }))
        outcome.error = std::move(*error);
    else
        outcome.ok = true;
    return outcome;
}

}  // namespace cablesel::cli
