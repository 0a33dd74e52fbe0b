#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/CableCatalogue.h"
#include "engine/CableSelection.h"
#include "engine/Calculation.h"
#include "engine/ClimateCoefficients.h"
#include "engine/DesignChecks.h"
#include "engine/DesignRequest.h"

namespace cablesel {

// A request with its catalogue, read once for one analysis.
struct LoadedDesign {
    DesignRequest request;
    ClimateCoefficients climate;
    CableCatalogue catalogue;
    SelectionLayout layout;
};

// Parses the texts, checks the request (the part of it given), derives the
// climate and reads the catalogue of the type, refusing an incomplete one,
// as the calculation does; raises the first EngineError.
LoadedDesign loadDesign(const InputTexts& texts, const CalculationOptions& options,
                        CheckedRequest checked = CheckedRequest::whole);

// The catalogue of the type from the options' folder, refused when too short
// for the search; raises its EngineError.
CableCatalogue loadCompleteCatalogue(CableType type, const CalculationOptions& options);

// The request on a catalogue already read (of its type), with its climate
// and layout; checks nothing.
LoadedDesign designWith(const DesignRequest& request, const CableCatalogue& catalogue);

// The candidate slots of the request's fibre group, weakest first.
std::vector<int> candidateSlots(const LoadedDesign& design);

// The row search of the calculation on the loaded catalogue; raises its
// error.
CalculationResult runSelection(const LoadedDesign& design, const CalculationOptions& options);

// The slot the search chose; none when it found no cable.
std::optional<int> selectedSlot(const LoadedDesign& design, const CalculationResult& selection);

// The slot of the last row the search evaluated: its choice, or where no
// cable fits, the row whose values it shows.
int lastEvaluatedSlot(const LoadedDesign& design, const CalculationResult& selection);

// The first candidate of the group with this rating, kN; raises "В группе
// волокон нет кабеля на … кН" when there is none.
int slotOfRating(const LoadedDesign& design, double rating, std::string_view decimalSeparator);

// The slot the search chooses; raises its error, or whenNone when it finds
// no cable.
int slotOfSelection(const LoadedDesign& design, const CalculationOptions& options, const char* whenNone);

}  // namespace cablesel
