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
#include "engine/Pue7Tables.h"
#include "engine/StateChange.h"

namespace cablesel {
namespace {

// The catalogue's method takes pi as 3.14 in the cross-section of the ice
// wall (the density of ice is the code's, in Pue7Tables).
constexpr long double kPiAsWritten = 3.14L;

// Unit conversions: millimetres to metres, and g/cm³ times mm² (a density
// times a cross-section) to kg/m.
constexpr long double kMillimetresToMetres = 0.001L;
constexpr long double kGramsPerCm3TimesMm2ToKgPerMetre = 0.001L;

struct LoadCaseDefinition {
    LoadCase loadCase;
    std::string_view name;  // the command line's JSON
    double temperature;     // °C
    bool ice;               // ice weight in the vertical load
    bool wind;              // windLoad as the horizontal load
    ResultField sagField;
    ResultField tensionField;
};

constexpr std::array<LoadCaseDefinition, 6> kLoadCases = {{
    {LoadCase::maxWindAndIce, "maxWindAndIce", -5, true, true, ResultField::maxSag, ResultField::maxTension},
    {LoadCase::plus5, "plus5", 5, false, false, ResultField::plus5Sag, ResultField::plus5Tension},
    {LoadCase::plus50, "plus50", 50, false, false, ResultField::plus50Sag, ResultField::plus50Tension},
    {LoadCase::minus50, "minus50", -50, false, false, ResultField::minus50Sag, ResultField::minus50Tension},
    {LoadCase::iceOnly, "iceOnly", -5, true, false, ResultField::iceOnlySag, ResultField::iceOnlyTension},
    {LoadCase::windOnly, "windOnly", -5, false, true, ResultField::windOnlySag, ResultField::windOnlyTension},
}};

RowLoads catalogueLoadsOf(const CatalogueRow& row, const ClimateCoefficients& k, double ownWeight) {
    RowLoads loads;
    loads.ownWeight = ownWeight;
    loads.coefficients = rowCoefficients(row.diameter, k);
    loads.iceWall = (Ext(k.iceHeightFactor) * k.iceDiameterFactor * k.iceThickness).stored();
    loads.icedDiameter = ((2 * Ext(loads.iceWall) + row.diameter) * kMillimetresToMetres).stored();
    loads.iceWeight = (Ext(kPiAsWritten) * loads.iceWall * (Ext(loads.iceWall) + row.diameter) * kIceDensity *
                       kGravity * kGramsPerCm3TimesMm2ToKgPerMetre)
                          .stored();
    loads.windLoad = (Ext(k.windNonUniformity) * k.spanFactor * k.heightWindFactor * k.dragCoefficient *
                      k.icingWindPressure * loads.icedDiameter)
                         .stored();
    // Both wind cases take the wind on the iced cable at the pressure under
    // ice, and no load has a factor.
    loads.bareWindLoad = loads.windLoad;
    loads.normativeIceWeight = loads.iceWeight;
    loads.normativeWindLoad = loads.windLoad;
    loads.normativeBareWindLoad = loads.windLoad;
    return loads;
}

// The code's loads (2.5.49, 2.5.52), each one formula from the coefficients,
// and their design values (2.5.54, 2.5.55) from them.
RowLoads codeLoadsOf(const CatalogueRow& row, const ClimateCoefficients& k, double ownWeight,
                     RowCoefficientSteps* steps) {
    RowLoads loads;
    loads.ownWeight = ownWeight;
    const RowCoefficients c = rowCoefficients(row.diameter, k, steps);
    loads.coefficients = c;
    loads.iceWall = (Ext(k.iceHeightFactor) * c.iceDiameterFactor * k.iceThickness).stored();
    loads.icedDiameter = ((2 * Ext(loads.iceWall) + row.diameter) * kMillimetresToMetres).stored();
    loads.normativeIceWeight = (Ext(kPi) * loads.iceWall * (Ext(loads.iceWall) + row.diameter) * kIceDensity *
                                kGravity * kGramsPerCm3TimesMm2ToKgPerMetre)
                                   .stored();
    loads.normativeBareWindLoad = (Ext(k.windNonUniformity) * k.spanFactor * k.heightWindFactor * c.dragCoefficient *
                                   k.windPressure * row.diameter * kMillimetresToMetres)
                                      .stored();
    loads.normativeWindLoad = (Ext(k.icingWindNonUniformity) * k.spanFactor * k.heightWindFactor *
                               c.icedDragCoefficient * k.icingWindPressure * loads.icedDiameter)
                                  .stored();
    const LoadFactors& f = k.loadFactors;
    loads.iceWeight =
        (Ext(loads.normativeIceWeight) * f.iceReliability * f.iceRegional * f.iceLoadFactor * f.iceConditions).stored();
    loads.bareWindLoad =
        (Ext(loads.normativeBareWindLoad) * f.windReliability * f.windRegional * f.windLoadFactor).stored();
    loads.windLoad = (Ext(loads.normativeWindLoad) * f.windReliability * f.windRegional * f.windLoadFactor).stored();
    return loads;
}

RowLoads loadsOf(const CatalogueRow& row, const ClimateCoefficients& k, double ownWeight,
                 RowCoefficientSteps* steps = nullptr) {
    if (k.method == CalculationMethod::pue7) return codeLoadsOf(row, k, ownWeight, steps);
    if (steps != nullptr) rowCoefficients(row.diameter, k, steps);
    return catalogueLoadsOf(row, k, ownWeight);
}

// Under the code's method the cases with ice or wind, and the highest and
// lowest temperatures, are the request's.
double temperatureOf(const LoadCaseDefinition& c, const ClimateCoefficients& k) {
    if (k.method != CalculationMethod::pue7) return c.temperature;
    switch (c.loadCase) {
        case LoadCase::maxWindAndIce:
        case LoadCase::iceOnly:
        case LoadCase::windOnly: return k.iceWindTemperature;
        case LoadCase::plus50: return k.highestTemperature;
        case LoadCase::minus50: return k.lowestTemperature;
        case LoadCase::plus5: break;
    }
    return c.temperature;
}

LoadCaseLoads loadsOfCase(const LoadCaseDefinition& c, const RowLoads& loads, double temperature) {
    const Ext vertical = c.ice ? Ext(loads.ownWeight) + loads.iceWeight : Ext(loads.ownWeight);
    // Maximum wind without ice: the wind on the bare cable.
    const double wind = c.ice ? loads.windLoad : loads.bareWindLoad;
    const double normativeWind = c.ice ? loads.normativeWindLoad : loads.normativeBareWindLoad;
    const Ext horizontal = c.wind ? wind : 0.0;
    // Without wind the root of the square is |vertical| bit for bit, and the
    // slow square root is spared: the square of a 64-bit v is rounded by at
    // most 2^-64 of itself, its root then lies within 2^-65 of |v|, which is
    // less than half the gap to v's neighbours (v a power of two squares
    // exactly).
    const double runningLoad = c.wind ? squareRoot(vertical * vertical + horizontal * horizontal).stored()
                                      : Ext(std::fabs(vertical.raw())).stored();
    const double normativeVertical =
        c.ice ? (Ext(loads.ownWeight) + loads.normativeIceWeight).stored() : loads.ownWeight;
    return {c.loadCase, temperature,    vertical.stored(), horizontal.stored(),         runningLoad,
            c.sagField, c.tensionField, normativeVertical, c.wind ? normativeWind : 0.0};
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

std::string_view loadCaseName(LoadCase loadCase) { return kLoadCases[static_cast<std::size_t>(loadCase)].name; }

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
    for (size_t i = 0; i < cases.size(); ++i)
        cases[i] = loadsOfCase(kLoadCases[i], loads, temperatureOf(kLoadCases[i], climate));
    return cases;
}

double evaluateRow(const CatalogueRow& row, const DesignRequest& request, const ClimateCoefficients& climate,
                   ResultSink& sink, CalculationResult& result, RowTrace* trace) {
    const InstallationState installation = computeInstallationState(request.span, request.installationSag, row);
    const RowLoads loads =
        loadsOf(row, climate, installation.ownWeight, trace != nullptr ? &trace->coefficientSteps : nullptr);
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
        cases[i].temperature = temperatureOf(kLoadCases[i], climate);
        try {
            const LoadCaseLoads caseLoads = loadsOfCase(kLoadCases[i], loads, cases[i].temperature);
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
