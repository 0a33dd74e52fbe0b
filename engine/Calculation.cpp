/*
 * Runs one calculation as a fixed chain: the texts become a checked request, the climate is
 * derived from it, the catalogue is loaded, and the search goes over its rows. Both public
 * overloads share this chain; a null trace pointer turns the recording off.
 */
#include "engine/Calculation.h"

#include "engine/CableCatalogue.h"
#include "engine/CableSelection.h"
#include "engine/CalculationTrace.h"
#include "engine/ClimateCoefficients.h"
#include "engine/DesignChecks.h"
#include "engine/DesignRequest.h"

namespace cablesel {
namespace {

CalculationResult calculate(const InputTexts& texts, ResultSink& sink, const CalculationOptions& options,
                            CalculationTrace* trace) {
    const DesignRequest request = parseDesignRequest(texts, options.decimalSeparator);
    // Checked before the catalogue is loaded, so a refused request never gets as far as the file.
    checkDesignRequest(request, texts);
    if (trace != nullptr) trace->request = request;
    const ClimateCoefficients climate =
        deriveClimateCoefficients(request, trace != nullptr ? &trace->climateSteps : nullptr);
    if (trace != nullptr) trace->climate = climate;
    const CableCatalogue catalogue = loadCableCatalogue(request.cableType, options.catalogueDirectory);
    checkCatalogueComplete(catalogue);
    // Recorded after the completeness check, so the count stays 0 when that check throws.
    if (trace != nullptr) trace->catalogueRowsRead = catalogue.rowsRead;
    return selectCable(request, climate, catalogue, sink, options.decimalSeparator, trace);
}

}  // namespace

CalculationResult runCalculation(const InputTexts& texts, ResultSink& sink, const CalculationOptions& options) {
    return calculate(texts, sink, options, nullptr);
}

CalculationResult runCalculation(const InputTexts& texts, ResultSink& sink, const CalculationOptions& options,
                                 CalculationTrace& trace) {
    // Rows are appended during the search, so a reused trace would otherwise keep those of the
    // earlier run.
    trace = {};
    return calculate(texts, sink, options, &trace);
}

}  // namespace cablesel
