#include "engine/Calculation.h"

#include "engine/CableCatalogue.h"
#include "engine/CableSelection.h"
#include "engine/ClimateCoefficients.h"
#include "engine/DesignRequest.h"

namespace cablesel {

CalculationResult runCalculation(const InputTexts& texts, ResultSink& sink, const CalculationOptions& options) {
    const DesignRequest request = parseDesignRequest(texts, options.decimalSeparator);
    checkDesignLimits(request);
    const ClimateCoefficients climate = deriveClimateCoefficients(request);
    const CableCatalogue catalogue = loadCableCatalogue(request.cableType, options.catalogueDirectory);
    checkCatalogueComplete(catalogue);
    return selectCable(request, climate, catalogue, sink, options.decimalSeparator);
}

}  // namespace cablesel
