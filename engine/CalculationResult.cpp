/*
 * Maps a result field to its slot in the values array.
 */
#include "engine/CalculationResult.h"

namespace cablesel {

double& CalculationResult::value(ResultField field) { return values[resultFieldIndex(field)]; }

double CalculationResult::value(ResultField field) const { return values[resultFieldIndex(field)]; }

}  // namespace cablesel
