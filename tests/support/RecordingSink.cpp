/*
 * Keeps each call twice: appended to an ordered log, and written over the previous value in the
 * shown result, so tests can check order and end state.
 */
#include "tests/support/RecordingSink.h"

namespace cablesel::testing {

void RecordingSink::showValue(ResultField field, double value) {
    calls.push_back({std::string(resultFieldName(field)), value, {}});
    shown.value(field) = value;
}

void RecordingSink::showVerdict(const std::string& verdict) {
    calls.push_back({"verdict", 0, verdict});
    shown.verdict = verdict;
}

std::vector<std::string> RecordingSink::sequence() const {
    std::vector<std::string> names;
    for (const Call& call : calls) names.push_back(call.what);
    return names;
}

std::vector<std::string> RecordingSink::verdicts() const {
    std::vector<std::string> texts;
    // Value calls are logged with an empty verdict text, so the name has to tell the two kinds
    // apart.
    for (const Call& call : calls)
        if (call.what == "verdict") texts.push_back(call.verdict);
    return texts;
}

std::vector<std::string> rowSequence() {
    std::vector<std::string> names;
    for (ResultField field : kResultFields) names.emplace_back(resultFieldName(field));
    return names;
}

}  // namespace cablesel::testing
