/*
 * Gathers a request, its climate, catalogue and layout into one value, and converts between the
 * row search's results and catalogue slots. A fibre group's slots start at the group number and go
 * up by rowsPerRating; candidateSlots and lastEvaluatedSlot both rest on this rule.
 */
#include "analysis/LoadedDesign.h"

#include <string>

#include "analysis/RowEvaluation.h"
#include "engine/EngineError.h"
#include "engine/NumberText.h"

namespace cablesel {

LoadedDesign loadDesign(const InputTexts& texts, const CalculationOptions& options, CheckedRequest checked) {
    const DesignRequest request = parseDesignRequest(texts, options.decimalSeparator);
    // The request is checked before the catalogue is read, so a fault in the input is reported
    // ahead of one in the catalogue.
    checkDesignRequest(request, texts, checked);
    return designWith(request, loadCompleteCatalogue(request.cableType, options));
}

CableCatalogue loadCompleteCatalogue(CableType type, const CalculationOptions& options) {
    CableCatalogue catalogue = loadCableCatalogue(type, options.catalogueDirectory);
    checkCatalogueComplete(catalogue);
    return catalogue;
}

LoadedDesign designWith(const DesignRequest& request, const CableCatalogue& catalogue) {
    return {request, deriveClimateCoefficients(request), catalogue, selectionLayout(request.cableType)};
}

std::vector<int> candidateSlots(const LoadedDesign& design) {
    std::vector<int> slots;
    // With group 2, a step of 5 and three candidates the slots are 2, 7 and 12.
    for (int k = 0; k < design.layout.candidatesPerGroup; ++k)
        slots.push_back(design.request.fibreGroup + k * design.layout.rowsPerRating);
    return slots;
}

CalculationResult runSelection(const LoadedDesign& design, const CalculationOptions& options) {
    DiscardingSink sink;
    return selectCable(design.request, design.climate, design.catalogue, sink, options.decimalSeparator);
}

std::optional<int> selectedSlot(const LoadedDesign& design, const CalculationResult& selection) {
    if (selection.noCableFits) return std::nullopt;
    // The search stops at the row it names.
    return lastEvaluatedSlot(design, selection);
}

int lastEvaluatedSlot(const LoadedDesign& design, const CalculationResult& selection) {
    // rowsEvaluated counts from one and must be at least 1: group 2, step 5 and three rows give 2
    // + 2 * 5 = 12.
    return design.request.fibreGroup + (selection.rowsEvaluated - 1) * design.layout.rowsPerRating;
}

int slotOfRating(const LoadedDesign& design, double rating, std::string_view decimalSeparator) {
    // The ratings are compared exactly, so the caller must pass the value as the catalogue stores
    // it, not a rounded one.
    for (const int slot : candidateSlots(design))
        if (design.catalogue.row(slot).ratedLoad == rating) return slot;
    throw EngineError("В группе волокон нет кабеля на " + formatGeneral(rating, decimalSeparator) + " кН");
}

int slotOfSelection(const LoadedDesign& design, const CalculationOptions& options, const char* whenNone) {
    const std::optional<int> slot = selectedSlot(design, runSelection(design, options));
    if (!slot) throw EngineError(whenNone);
    return *slot;
}

}  // namespace cablesel
