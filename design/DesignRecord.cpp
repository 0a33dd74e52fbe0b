/*
 * Copies the parts of a calculation's result that a design keeps.
 */
#include "design/DesignRecord.h"

namespace cablesel {

DesignResults designResultsOf(const CalculationResult& result) {
    return {result.values, result.rating, result.verdict, result.noCableFits};
}

}  // namespace cablesel
