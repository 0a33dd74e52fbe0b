/*
 * Turns each arithmetic fault into an EngineError with its shared text, never returning.
 */
#include "engine/CheckedArithmetic.h"

namespace cablesel {

void raiseDivisionByZero() { throw EngineError(kDivisionByZeroText); }
void raiseInvalidOperation() { throw EngineError(kInvalidOperationText); }
void raiseOverflow() { throw EngineError(kOverflowText); }

}  // namespace cablesel
