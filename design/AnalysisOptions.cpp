/*
 * Builds the sag analysis's parameters from a design's settings, relying on the field order of
 * SagWindowParameters.
 */
#include "design/AnalysisOptions.h"

namespace cablesel {

std::optional<SagWindowParameters> sagWindowParameters(const SagWindowOptions& options) {
    if (!options.clearance) return std::nullopt;
    return SagWindowParameters{*options.clearance, options.groundRise, options.sagFrom, options.sagTo};
}

}  // namespace cablesel
