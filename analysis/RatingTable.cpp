/*
 * Rates each candidate slot of a loaded design on its own and sets the rows beside the outcome of
 * the ordinary selection for the same design. The selection runs first, because the slot it yields
 * decides which row is marked. When it raises EngineError, the text goes into the table and the
 * rows are still computed, with none marked. A row that raises becomes an error row and does not
 * stop the others.
 */
#include "analysis/RatingTable.h"

#include "analysis/RowEvaluation.h"
#include "engine/CheckedArithmetic.h"

namespace cablesel {
namespace {

RatingRow rateRow(const LoadedDesign& design, int slot, bool selected) {
    const CatalogueRow row = design.catalogue.row(slot);
    RatingRow catalogueValues;
    catalogueValues.slot = slot;
    catalogueValues.rating = row.ratedLoad;
    catalogueValues.maxPermissibleLoad = row.maxPermissibleLoad;
    catalogueValues.diameter = row.diameter;
    catalogueValues.massPerKm = row.massPerKm;
    RatingRow r = catalogueValues;
    try {
        const RowEvaluation evaluation = evaluateCandidate(row, design.request, design.climate);
        r.maxTension = evaluation.maxTension;
        r.designTension = designTensionOf(design.layout, r.maxTension);
        r.utilisationPercent = percentOf(r.designTension, row.maxPermissibleLoad);
        r.supportTension = supportTensionOf(r.maxTension, caseOf(evaluation.loads, LoadCase::maxWindAndIce).runningLoad,
                                            design.request.span);
        // On the same basis as its kN: the tension itself, without the
        // selection factor, which belongs to the rule alone.
        r.supportUtilisationPercent = percentOf(r.supportTension, row.maxPermissibleLoad);
        r.longTermLoad = evaluation.values.value(ResultField::longTermLoad);
        r.plus5Tension = evaluation.values.value(ResultField::plus5Tension);
        r.longTermUtilisationPercent = percentOf(r.plus5Tension, r.longTermLoad);
        r.largestSag = largestSagOf(evaluation);
        r.largestVerticalSag = largestVerticalSagOf(evaluation);
    } catch (const EngineError& error) {
        // Starts again from the catalogue values, because r may already hold some figures when a
        // later step raises.
        RatingRow failed = catalogueValues;
        failed.status = RatingStatus::error;
        failed.error = error.what();
        return failed;
    }
    // The selected row takes its status from the selection without a comparison here. For the
    // others equality already fails: a design tension of 20 kN against a permissible 20 kN gives
    // fails, 19.9 kN gives passes.
    if (selected)
        r.status = RatingStatus::selected;
    else
        r.status = r.designTension >= row.maxPermissibleLoad ? RatingStatus::fails : RatingStatus::passes;
    return r;
}

}  // namespace

std::string_view ratingStatusName(RatingStatus status) {
    switch (status) {
        case RatingStatus::selected: return "selected";
        case RatingStatus::passes: return "passes";
        case RatingStatus::fails: return "fails";
        case RatingStatus::error: return "error";
    }
    return {};
}

std::string_view ratingStatusCaption(RatingStatus status) {
    switch (status) {
        case RatingStatus::selected: return "выбран";
        case RatingStatus::passes: return "проходит";
        case RatingStatus::fails: return "не проходит";
        case RatingStatus::error: return "ошибка";
    }
    return {};
}

RatingTable computeRatingTable(const InputTexts& texts, const CalculationOptions& options) {
    // The load happens outside the try block of the other overload, so its EngineError reaches the
    // caller instead of the table.
    return computeRatingTable(loadDesign(texts, options), options);
}

RatingTable computeRatingTable(const LoadedDesign& design, const CalculationOptions& options) {
    RatingTable table;
    std::optional<int> selected;
    try {
        const CalculationResult selection = runSelection(design, options);
        table.verdict = selection.verdict;
        selected = selectedSlot(design, selection);
    } catch (const EngineError& error) {
        table.calculationError = error.what();
    }
    // An empty optional compares unequal to any slot, so a failed selection marks no row.
    for (const int slot : candidateSlots(design)) table.rows.push_back(rateRow(design, slot, slot == selected));
    return table;
}

}  // namespace cablesel
