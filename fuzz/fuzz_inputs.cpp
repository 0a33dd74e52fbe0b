// The eight input texts, split from the fuzzer's bytes at tabs, through the
// whole calculation against the shipped catalogues.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSink.h"
#include "engine/Calculation.h"
#include "engine/EngineError.h"

using namespace cablesel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte is spent on the separator, its lowest bit choosing the comma, so the texts
    // begin at the second byte.
    const std::string separator = (data[0] & 1) ? "," : ".";
    std::vector<std::string> fields(1);
    for (std::size_t i = 1; i < size; ++i) {
        // Once there are eight texts a tab no longer splits: it stays in the eighth, so any
        // further tabs reach the calculation as part of that text.
        if (data[i] == '\t' && fields.size() < 8)
            fields.emplace_back();
        else
            fields.back().push_back(static_cast<char>(data[i]));
    }
    // With fewer than seven tabs the texts not reached become empty strings, so the eight indexes
    // below exist.
    fields.resize(8);
    const InputTexts texts{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], fields[7]};

    FuzzSink sink(separator);
    CalculationOptions options;
    options.decimalSeparator = separator;
    options.catalogueDirectory = CABLESEL_SHIPPED_DATA_DIR;
    try {
        const CalculationResult result = runCalculation(texts, sink, options);
        if (result.rowsEvaluated < 1 || sink.verdicts() < 1 || result.verdict.empty()) std::abort();
    } catch (const EngineError&) {}
    return 0;
}
