#include "engine/ClimateCoefficients.h"

#include <array>
#include <limits>
#include <optional>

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

// Normative wind pressure W0 by wind region 1 to 7, Pa.
constexpr std::array<double, kClimateRegionCount> kWindPressureByRegion = {400, 500, 650, 800, 1000, 1250, 1500};
// Wind pressure during icing as a share of W0.
constexpr long double kIcingWindShare = 0.25L;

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

// Normative ice wall b by icing region 1 to 7, mm.
constexpr std::array<double, kClimateRegionCount> kIceThicknessByRegion = {10, 15, 20, 25, 30, 35, 40};

// K_i by reduced height, m.
constexpr std::array<StepRow, 5> kIceHeightFactor = {{{25, 1.0}, {30, 1.4}, {50, 1.6}, {70, 1.8}, {kOpenEnd, 2.0}}};

// K_d, whatever the cable diameter.
constexpr double kIceDiameterFactor = 0.95;

double byRegion(const std::array<double, kClimateRegionCount>& table, int region, CoefficientStep* step) {
    const bool listed = region >= 1 && region <= kClimateRegionCount;
    record(step, keyStep(CoefficientSource::byRegion, region, listed));
    return listed ? table[static_cast<size_t>(region - 1)] : 0;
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

}  // namespace

ClimateCoefficients deriveClimateCoefficients(const DesignRequest& request, ClimateTrace* trace) {
    // Each lookup records its step only when a trace asks for it.
    const auto stepOf = [trace](CoefficientStep ClimateTrace::*field) {
        return trace != nullptr ? &(trace->*field) : nullptr;
    };
    ClimateCoefficients climate;
    climate.windPressure = byRegion(kWindPressureByRegion, request.windRegion, stepOf(&ClimateTrace::windPressure));
    climate.icingWindPressure = (kIcingWindShare * Ext(climate.windPressure)).stored();
    record(stepOf(&ClimateTrace::icingWindPressure), shareStep(climate.windPressure, kIcingWindShare));
    climate.windNonUniformity =
        lookUpStep(kWindNonUniformity, climate.icingWindPressure, stepOf(&ClimateTrace::windNonUniformity)).value_or(0);
    climate.spanFactor = lookUpStep(kSpanFactor, request.span, stepOf(&ClimateTrace::spanFactor)).value_or(0);
    climate.heightWindFactor =
        heightWindFactorOf(request.reducedHeight, request.terrain, stepOf(&ClimateTrace::heightWindFactor));
    climate.dragCoefficient = kDragCoefficient;
    record(stepOf(&ClimateTrace::dragCoefficient), constantStep());
    climate.iceThickness = byRegion(kIceThicknessByRegion, request.icingRegion, stepOf(&ClimateTrace::iceThickness));
    climate.iceHeightFactor =
        lookUpStep(kIceHeightFactor, request.reducedHeight, stepOf(&ClimateTrace::iceHeightFactor)).value_or(0);
    climate.iceDiameterFactor = kIceDiameterFactor;
    record(stepOf(&ClimateTrace::iceDiameterFactor), constantStep());
    return climate;
}

}  // namespace cablesel
