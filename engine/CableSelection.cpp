#include "engine/CableSelection.h"

#include <array>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/CalculationTrace.h"
#include "engine/CheckedArithmetic.h"
#include "engine/NumberText.h"
#include "engine/StateChange.h"

namespace cablesel {
namespace {

// Ice: the cross-section of the ice wall with pi taken as 3.14, and the
// density of ice, g/cm³.
constexpr long double kPiAsWritten = 3.14L;
constexpr long double kIceDensity = 0.9L;

// Unit conversions: millimetres to metres, and g/cm³ times mm² (a density
// times a cross-section) to kg/m.
constexpr long double kMillimetresToMetres = 0.001L;
constexpr long double kGramsPerCm3TimesMm2ToKgPerMetre = 0.001L;

// Long-term load: this much of the stiffness E·A (kN) is taken off the
// maximum permissible load.
constexpr long double kLongTermStiffnessShare = 0.0016L;

struct LoadCaseDefinition {
    LoadCase loadCase;
    double temperature;  // °C
    bool ice;            // ice weight in the vertical load
    bool wind;           // windLoad as the horizontal load
    ResultField sagField;
    ResultField tensionField;
};

constexpr std::array<LoadCaseDefinition, 6> kLoadCases = {{
    {LoadCase::maxWindAndIce, -5, true, true, ResultField::maxSag, ResultField::maxTension},
    {LoadCase::plus5, 5, false, false, ResultField::plus5Sag, ResultField::plus5Tension},
    {LoadCase::plus50, 50, false, false, ResultField::plus50Sag, ResultField::plus50Tension},
    {LoadCase::minus50, -50, false, false, ResultField::minus50Sag, ResultField::minus50Tension},
    {LoadCase::iceOnly, -5, true, false, ResultField::iceOnlySag, ResultField::iceOnlyTension},
    {LoadCase::windOnly, -5, false, true, ResultField::windOnlySag, ResultField::windOnlyTension},
}};

RowLoads loadsOf(const CatalogueRow& row, const ClimateCoefficients& k, double ownWeight) {
    RowLoads loads;
    loads.ownWeight = ownWeight;
    loads.iceWall = (Ext(k.iceHeightFactor) * k.iceDiameterFactor * k.iceThickness).stored();
    loads.icedDiameter = ((2 * Ext(loads.iceWall) + row.diameter) * kMillimetresToMetres).stored();
    loads.iceWeight = (Ext(kPiAsWritten) * loads.iceWall * (Ext(loads.iceWall) + row.diameter) * kIceDensity *
                       kGravity * kGramsPerCm3TimesMm2ToKgPerMetre)
                          .stored();
    loads.windLoad = (Ext(k.windNonUniformity) * k.spanFactor * k.heightWindFactor * k.dragCoefficient *
                      k.icingWindPressure * loads.icedDiameter)
                         .stored();
    return loads;
}

LoadCaseLoads loadsOfCase(const LoadCaseDefinition& c, const RowLoads& loads) {
    const Ext vertical = c.ice ? Ext(loads.ownWeight) + loads.iceWeight : Ext(loads.ownWeight);
    const Ext horizontal = c.wind ? loads.windLoad : 0.0;
    // Without wind the root of the square is |vertical| bit for bit, and the
    // slow square root is spared: the square of a 64-bit v is rounded by at
    // most 2^-64 of itself, its root then lies within 2^-65 of |v|, which is
    // less than half the gap to v's neighbours (v a power of two squares
    // exactly).
    const double runningLoad = c.wind ? squareRoot(vertical * vertical + horizontal * horizontal).stored()
                                      : Ext(std::fabs(vertical.raw())).stored();
    return {c.loadCase, c.temperature, vertical.stored(), horizontal.stored(), runningLoad, c.sagField, c.tensionField};
}

double longTermLoadOf(const CatalogueRow& row) {
    return (Ext(row.maxPermissibleLoad) - Ext(kLongTermStiffnessShare) * row.crossSection * row.elasticModulus)
        .stored();
}

void show(ResultField field, double value, ResultSink& sink, CalculationResult& result) {
    result.value(field) = value;
    sink.showValue(field, value);
}

// Composed in the result's own text, whose buffer then serves every row.
void showVerdict(std::initializer_list<std::string_view> parts, bool noCableFits, ResultSink& sink,
                 CalculationResult& result) {
    result.verdict.clear();
    for (const std::string_view part : parts) result.verdict += part;
    result.noCableFits = noCableFits;
    sink.showVerdict(result.verdict);
}

}  // namespace

SelectionLayout selectionLayout(CableType type) {
    // The candidates are the rating blocks of the catalogue layout.
    const CableTypeDefinition& definition = cableTypeDefinition(type);
    return {definition.catalogue.rowsPerRating, definition.catalogue.ratingBlocksSearched, definition.selectionFactor};
}

double designTensionOf(const SelectionLayout& layout, double maxTension) {
    return (Ext(layout.selectionFactor) * maxTension).stored();
}

std::array<LoadCaseLoads, kLoadCaseCount> loadCaseLoads(const CatalogueRow& row, const ClimateCoefficients& climate,
                                                        const InstallationState& installation) {
    const RowLoads loads = loadsOf(row, climate, installation.ownWeight);
    std::array<LoadCaseLoads, kLoadCaseCount> cases;
    for (size_t i = 0; i < cases.size(); ++i) cases[i] = loadsOfCase(kLoadCases[i], loads);
    return cases;
}

double evaluateRow(const CatalogueRow& row, const DesignRequest& request, const ClimateCoefficients& climate,
                   ResultSink& sink, CalculationResult& result, RowTrace* trace) {
    const InstallationState installation = computeInstallationState(request.span, request.installationSag, row);
    const RowLoads loads = loadsOf(row, climate, installation.ownWeight);
    if (trace != nullptr) {
        trace->row = row;
        trace->axialStiffness = axialStiffness(row);
        trace->installation = installation;
        trace->loads = loads;
    }
    // The six cases are solved together; then each case's values, or its
    // fault, are handed over in turn, as if it had been solved alone.
    std::array<StateChangeCase, kLoadCases.size()> cases;
    for (size_t i = 0; i < cases.size(); ++i) {
        cases[i].temperature = kLoadCases[i].temperature;
        try {
            const LoadCaseLoads caseLoads = loadsOfCase(kLoadCases[i], loads);
            cases[i].runningLoad = caseLoads.runningLoad;
            if (trace != nullptr) trace->cases[i].loads = caseLoads;
        } catch (const EngineError&) {
            cases[i].fault = std::current_exception();
        }
    }
    if (trace != nullptr) {
        std::array<CubicTrace, kLoadCases.size()> cubics;
        solveStateChanges(request.span, row, installation, cases, cubics);
        for (size_t i = 0; i < cases.size(); ++i) {
            trace->cases[i].cubic = cubics[i];
            trace->cases[i].answer = cases[i].answer;
        }
    } else {
        solveStateChanges(request.span, row, installation, cases);
    }
    double maxTension = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const LoadCaseDefinition& c = kLoadCases[i];
        if (cases[i].fault) std::rethrow_exception(cases[i].fault);
        const SagTension& answer = cases[i].answer;
        show(c.sagField, answer.sag, sink, result);
        show(c.tensionField, answer.tension, sink, result);
        if (c.loadCase == LoadCase::maxWindAndIce) maxTension = answer.tension;
        if (c.loadCase == LoadCase::plus5) {
            const double longTermLoad = longTermLoadOf(row);
            if (trace != nullptr) trace->longTermLoad = longTermLoad;
            show(ResultField::longTermLoad, longTermLoad, sink, result);
        }
    }
    return maxTension;
}

CalculationResult selectCable(const DesignRequest& request, const ClimateCoefficients& climate,
                              const CableCatalogue& catalogue, ResultSink& sink, std::string_view decimalSeparator,
                              CalculationTrace* trace) {
    const SelectionLayout layout = selectionLayout(request.cableType);
    const int last = request.fibreGroup + layout.rowsPerRating * (layout.candidatesPerGroup - 1);
    const double strongestLimit = catalogue.row(last).maxPermissibleLoad;

    CalculationResult result;
    for (int slot = request.fibreGroup;; slot += layout.rowsPerRating) {
        const CatalogueRow row = catalogue.row(slot);
        RowTrace* rowTrace = nullptr;
        if (trace != nullptr) {
            rowTrace = &trace->rows.emplace_back();
            rowTrace->slot = slot;
            rowTrace->selectionFactor = layout.selectionFactor;
            rowTrace->strongestSlot = last;
            rowTrace->strongestLimit = strongestLimit;
        }
        const double maxTension = evaluateRow(row, request, climate, sink, result, rowTrace);
        ++result.rowsEvaluated;
        const double designTension = designTensionOf(layout, maxTension);

        result.rating = row.ratedLoad;
        showVerdict({kSelectionVerdictPrefix, formatGeneral(row.ratedLoad, decimalSeparator), kSelectionVerdictSuffix},
                    false, sink, result);
        const bool noneFits = designTension > strongestLimit;
        if (noneFits) showVerdict({kCannotSelectVerdict}, true, sink, result);

        // Any of these ends the search; where the row both fits and exceeds
        // the strongest cable, the cannot-select verdict stands.
        const std::optional<RowDecision> decision = noneFits                                 ? RowDecision::noCableFits
                                                    : designTension < row.maxPermissibleLoad ? RowDecision::chosen
                                                    : slot == last ? RowDecision::strongestReached
                                                                   : std::optional<RowDecision>();
        if (rowTrace != nullptr) {
            rowTrace->designTension = designTension;
            rowTrace->decision = decision.value_or(RowDecision::nextStronger);
        }
        if (decision) break;
    }
    return result;
}

}  // namespace cablesel
