/*
 * Runs a calculation with a sink that drops what it is shown and gathers its inputs, options,
 * results and catalogue hash into one record; a separate helper swaps the decimal separator in a
 * design's real-number texts.
 */
#include "design/DesignSnapshot.h"

#include "CableselVersion.h"
#include "design/CatalogueFingerprint.h"

namespace cablesel {
namespace {

class DiscardingSink : public ResultSink {
public:
    void showValue(ResultField, double) override {}
    void showVerdict(const std::string&) override {}
};

}  // namespace

DesignRecord recordDesign(const InputTexts& texts, const AnalysisOptions& analysis, const CalculationOptions& options) {
    DiscardingSink nothingShown;
    const CalculationResult result = runCalculation(texts, nothingShown, options);
    DesignRecord record;
    record.inputs = texts;
    record.decimalSeparator = options.decimalSeparator;
    record.analysis = analysis;
    record.programVersion = CABLESEL_VERSION;
    record.catalogue = fingerprintCatalogue(texts, options.catalogueDirectory);
    record.results = designResultsOf(result);
    return record;
}

InputTexts withDecimalSeparator(const InputTexts& texts, std::string_view from, std::string_view to) {
    InputTexts changed = texts;
    // An empty `from` is found at every position, so the loop below would never end.
    if (from == to || from.empty()) return changed;
    // The texts the engine reads as real numbers (parseDesignRequest).
    for (std::string InputTexts::*real : {&InputTexts::span, &InputTexts::sagPercent, &InputTexts::suspensionHeight}) {
        std::string& text = changed.*real;
        // The search resumes after the inserted text, so a `to` that contains `from` is not
        // replaced again: "," to ",," turns 1,5 into 1,,5 and stops.
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }
    return changed;
}

}  // namespace cablesel
