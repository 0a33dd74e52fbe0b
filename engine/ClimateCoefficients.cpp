#include "engine/ClimateCoefficients.h"

#include <array>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/CalculationTrace.h"
#include "engine/CheckedArithmetic.h"

namespace cablesel {
namespace {

// Step tables: each row covers keys above the previous bound up to and
// including its own; the first row also takes everything below.
struct StepRow {
    double upTo;
    double value;
};

constexpr double kOpenEnd = std::numeric_limits<double>::infinity();

// Where a lookup went, for a trace that asks; nothing without one.
void record(CoefficientStep* step, const CoefficientStep& value) {
    if (step != nullptr) *step = value;
}

CoefficientStep keyStep(CoefficientSource source, double key, bool found) {
    CoefficientStep step;
    step.source = source;
    step.key = key;
    step.found = found;
    return step;
}

CoefficientStep intervalStep(double key, std::optional<double> above, double upTo) {
    CoefficientStep step = keyStep(CoefficientSource::byInterval, key, true);
    step.above = above;
    if (upTo != kOpenEnd) step.upTo = upTo;
    return step;
}

template <size_t N>
std::optional<double> lookUpStep(const std::array<StepRow, N>& table, double key, CoefficientStep* step) {
    for (size_t i = 0; i < N; ++i) {
        if (key <= table[i].upTo) {
            record(step, intervalStep(key, i == 0 ? std::nullopt : std::optional(table[i - 1].upTo), table[i].upTo));
            return table[i].value;
        }
    }
    record(step, keyStep(CoefficientSource::byInterval, key, false));
    return std::nullopt;
}

// The catalogue maker's steps: the code's tables read by the interval that
// holds the key, not interpolated (the regions' W0 and b_e and the share of
// W0 under ice are the code's own, in Pue7Tables).

// alpha_w by the icing wind pressure, Pa.
constexpr std::array<StepRow, 9> kWindNonUniformity = {{
    {200, 1.0},
    {240, 0.94},
    {280, 0.88},
    {300, 0.85},
    {320, 0.83},
    {360, 0.80},
    {400, 0.76},
    {500, 0.71},
    {kOpenEnd, 0.70},
}};

// K_l by span, m.
constexpr std::array<StepRow, 4> kSpanFactor = {{{50, 1.2}, {100, 1.1}, {150, 1.05}, {kOpenEnd, 1.0}}};

// K_w by reduced height, m, for terrain types A, B and C.
constexpr std::array<double, 7> kHeightBounds = {15, 20, 40, 60, 80, 100, 150};
constexpr std::array<std::array<double, 7>, 3> kHeightWindFactor = {{
    {1.0, 1.25, 1.5, 1.7, 1.85, 2.0, 2.25},
    {0.65, 0.85, 1.1, 1.3, 1.45, 1.6, 1.9},
    {0.4, 0.55, 0.8, 1.0, 1.15, 1.25, 1.55},
}};

// C_x of the cable.
constexpr double kDragCoefficient = 1.2;

// K_i by reduced height, m.
constexpr std::array<StepRow, 5> kIceHeightFactor = {{{25, 1.0}, {30, 1.4}, {50, 1.6}, {70, 1.8}, {kOpenEnd, 2.0}}};

// K_d, whatever the cable diameter.
constexpr double kIceDiameterFactor = 0.95;

double byRegion(double (*table)(int), int region, CoefficientStep* step) {
    record(step, keyStep(CoefficientSource::byRegion, region, region >= 1 && region <= kClimateRegionCount));
    return table(region);
}

double heightWindFactorOf(double reducedHeight, TerrainKind terrain, CoefficientStep* step) {
    const int column = static_cast<int>(terrain);
    if (column >= 1 && column <= 3) {
        for (size_t row = 0; row < kHeightBounds.size(); ++row) {
            if (reducedHeight <= kHeightBounds[row]) {
                record(step,
                       intervalStep(reducedHeight, row == 0 ? std::nullopt : std::optional(kHeightBounds[row - 1]),
                                    kHeightBounds[row]));
                return kHeightWindFactor[static_cast<size_t>(column - 1)][row];
            }
        }
    }
    record(step, keyStep(CoefficientSource::byInterval, reducedHeight, false));
    return 0;
}

CoefficientStep constantStep() { return {}; }

CoefficientStep shareStep(double whole, long double share) {
    CoefficientStep step = keyStep(CoefficientSource::share, whole, true);
    step.share = static_cast<double>(share);
    return step;
}

ClimateCoefficients catalogueClimate(const DesignRequest& request, ClimateTrace* trace) {
    // Each lookup records its step only when a trace asks for it.
    const auto stepOf = [trace](CoefficientStep ClimateTrace::*field) {
        return trace != nullptr ? &(trace->*field) : nullptr;
    };
    ClimateCoefficients climate;
    climate.windPressure = byRegion(codeWindPressure, request.windRegion, stepOf(&ClimateTrace::windPressure));
    climate.icingWindPressure = (kIcingWindShare * Ext(climate.windPressure)).stored();
    record(stepOf(&ClimateTrace::icingWindPressure), shareStep(climate.windPressure, kIcingWindShare));
    climate.windNonUniformity =
        lookUpStep(kWindNonUniformity, climate.icingWindPressure, stepOf(&ClimateTrace::windNonUniformity)).value_or(0);
    climate.spanFactor = lookUpStep(kSpanFactor, request.span, stepOf(&ClimateTrace::spanFactor)).value_or(0);
    climate.heightWindFactor =
        heightWindFactorOf(request.reducedHeight, request.terrain, stepOf(&ClimateTrace::heightWindFactor));
    climate.dragCoefficient = kDragCoefficient;
    record(stepOf(&ClimateTrace::dragCoefficient), constantStep());
    climate.iceThickness = byRegion(codeIceThickness, request.icingRegion, stepOf(&ClimateTrace::iceThickness));
    climate.iceHeightFactor =
        lookUpStep(kIceHeightFactor, request.reducedHeight, stepOf(&ClimateTrace::iceHeightFactor)).value_or(0);
    climate.iceDiameterFactor = kIceDiameterFactor;
    record(stepOf(&ClimateTrace::iceDiameterFactor), constantStep());
    climate.icingWindNonUniformity = climate.windNonUniformity;
    if (trace != nullptr) trace->icingWindNonUniformity = trace->windNonUniformity;
    climate.icedDragCoefficient = climate.dragCoefficient;
    record(stepOf(&ClimateTrace::icedDragCoefficient), constantStep());
    return climate;
}

// A step of the code's method with what its clause adds.
struct CodeTraced {
    CoefficientStep step;
    CodeStep code;
};

CodeTraced readingStep(double key, const TableReading& reading) {
    CodeTraced traced{
        keyStep(reading.fromTable ? CoefficientSource::interpolated : CoefficientSource::byRule, key, true), {}};
    traced.code.clause = reading.clause;
    if (reading.fromTable) {
        traced.code.lowerNode = reading.lower;
        traced.code.upperNode = reading.upper;
    }
    return traced;
}

CodeStep clauseOnly(std::string_view clause) {
    CodeStep code;
    code.clause = clause;
    return code;
}

CoefficientStep ruleStep(double key) { return keyStep(CoefficientSource::byRule, key, true); }

ClimateCoefficients codeClimate(const DesignRequest& request, ClimateTrace* trace) {
    // Records a step and its clause only when a trace asks for them.
    const auto record = [trace](CoefficientStep ClimateTrace::*field, CodeStep CodeClimateSteps::*codeField,
                                const CodeTraced& traced) {
        if (trace == nullptr) return;
        trace->*field = traced.step;
        trace->code.*codeField = traced.code;
    };
    const auto readValue = [&](double key, const TableReading& reading, CoefficientStep ClimateTrace::*field,
                               CodeStep CodeClimateSteps::*codeField) {
        record(field, codeField, readingStep(key, reading));
        return reading.value;
    };
    const auto regionStep = [](int region, std::string_view clause) {
        return CodeTraced{keyStep(CoefficientSource::byRegion, region, region >= 1 && region <= kClimateRegionCount),
                          clauseOnly(clause)};
    };
    const MethodInputs& inputs = request.method;
    ClimateCoefficients climate;
    climate.method = CalculationMethod::pue7;
    climate.windPressure = codeWindPressure(request.windRegion);
    record(&ClimateTrace::windPressure, &CodeClimateSteps::windPressure,
           regionStep(request.windRegion, kWindPressureClause));
    climate.icingWindPressure = codeIcingWindPressure(climate.windPressure, inputs.voltageClass);
    CodeTraced share{shareStep(climate.windPressure, kIcingWindShare), clauseOnly(kIcingWindPressureClause)};
    share.code.floor = icingWindPressureFloor(inputs.voltageClass);
    record(&ClimateTrace::icingWindPressure, &CodeClimateSteps::icingWindPressure, share);
    climate.windNonUniformity = readValue(climate.windPressure, codeWindNonUniformity(climate.windPressure),
                                          &ClimateTrace::windNonUniformity, &CodeClimateSteps::windNonUniformity);
    climate.icingWindNonUniformity =
        readValue(climate.icingWindPressure, codeWindNonUniformity(climate.icingWindPressure),
                  &ClimateTrace::icingWindNonUniformity, &CodeClimateSteps::icingWindNonUniformity);
    climate.spanFactor =
        readValue(request.span, codeSpanFactor(request.span), &ClimateTrace::spanFactor, &CodeClimateSteps::spanFactor);
    const std::optional<TableReading> heightWind = codeHeightWindFactor(request.reducedHeight, request.terrain);
    if (heightWind) {
        climate.heightWindFactor = readValue(request.reducedHeight, *heightWind, &ClimateTrace::heightWindFactor,
                                             &CodeClimateSteps::heightWindFactor);
    } else {
        record(&ClimateTrace::heightWindFactor, &CodeClimateSteps::heightWindFactor,
               {keyStep(CoefficientSource::interpolated, request.reducedHeight, false),
                clauseOnly(kHeightWindFactorClause)});
    }
    climate.iceThickness = codeIceThickness(request.icingRegion);
    record(&ClimateTrace::iceThickness, &CodeClimateSteps::iceThickness,
           regionStep(request.icingRegion, kIceThicknessClause));
    climate.iceHeightFactor = readValue(request.reducedHeight, codeIceHeightFactor(request.reducedHeight),
                                        &ClimateTrace::iceHeightFactor, &CodeClimateSteps::iceHeightFactor);
    // By each row's diameter (RowCoefficientSteps).
    if (trace != nullptr) {
        trace->dragCoefficient = ruleStep(0);
        trace->icedDragCoefficient = ruleStep(0);
        trace->iceDiameterFactor = ruleStep(request.reducedHeight);
    }
    climate.reducedHeight = request.reducedHeight;
    climate.loadFactors = codeLoadFactors(inputs, request.icingRegion);
    climate.iceWindTemperature = inputs.iceWindTemperature;
    climate.highestTemperature = inputs.highestTemperature;
    climate.lowestTemperature = inputs.lowestTemperature;
    return climate;
}

}  // namespace

ClimateCoefficients deriveClimateCoefficients(const DesignRequest& request, ClimateTrace* trace) {
    return request.method.method == CalculationMethod::pue7 ? codeClimate(request, trace)
                                                            : catalogueClimate(request, trace);
}

RowCoefficients rowCoefficients(double diameter, const ClimateCoefficients& climate, RowCoefficientSteps* steps) {
    if (climate.method != CalculationMethod::pue7) {
        if (steps != nullptr) *steps = {};
        return {climate.dragCoefficient, climate.icedDragCoefficient, climate.iceDiameterFactor};
    }
    RowCoefficients coefficients;
    coefficients.dragCoefficient = codeDragCoefficient(diameter);
    coefficients.icedDragCoefficient = kIcedDragCoefficient;
    const TableReading iceDiameter = codeIceDiameterFactor(climate.reducedHeight, diameter);
    coefficients.iceDiameterFactor = iceDiameter.value;
    if (steps != nullptr) {
        steps->dragCoefficient = ruleStep(diameter);
        steps->icedDragCoefficient = ruleStep(diameter);
        const CodeTraced traced = readingStep(iceDiameter.fromTable ? diameter : climate.reducedHeight, iceDiameter);
        steps->iceDiameterFactor = traced.step;
        steps->iceDiameterFactorCode = traced.code;
    }
    return coefficients;
}

}  // namespace cablesel
