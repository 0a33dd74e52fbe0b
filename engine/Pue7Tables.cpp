#include "engine/Pue7Tables.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "engine/CheckedArithmetic.h"

namespace cablesel {
namespace {

// 2.5.41, table 2.5.1: W0 by wind region I to VII, Pa.
constexpr std::array<double, kClimateRegionCount> kWindPressureByRegion = {400, 500, 650, 800, 1000, 1250, 1500};

// 2.5.47, table 2.5.3: b_e by icing region I to VII, mm.
constexpr std::array<double, kClimateRegionCount> kIceThicknessByRegion = {10, 15, 20, 25, 30, 35, 40};

// 2.5.43: the floor of the wind pressure under ice, Pa.
constexpr double kIcingWindFloorUpTo20kV = 200;
constexpr double kIcingWindFloor330To750kV = 160;

// 2.5.52, table 2.5.5: alpha_w by the wind pressure W, Pa.
constexpr std::array<TableNode, 9> kWindNonUniformity = {{
    {200, 1.00},
    {240, 0.94},
    {280, 0.88},
    {300, 0.85},
    {320, 0.83},
    {360, 0.80},
    {400, 0.76},
    {500, 0.71},
    {580, 0.70},
}};

// 2.5.52: K_l by the span, m.
constexpr std::array<TableNode, 4> kSpanFactor = {{{50, 1.20}, {100, 1.10}, {150, 1.05}, {250, 1.00}}};

// 2.5.44, table 2.5.2: K_w by the reduced height, m, for terrain types A, B
// and C.
constexpr std::array<std::array<TableNode, 7>, 3> kHeightWindFactor = {{
    {{{15, 1.00}, {20, 1.25}, {40, 1.50}, {60, 1.70}, {80, 1.85}, {100, 2.00}, {150, 2.25}}},
    {{{15, 0.65}, {20, 0.85}, {40, 1.10}, {60, 1.30}, {80, 1.45}, {100, 1.60}, {150, 1.90}}},
    {{{15, 0.40}, {20, 0.55}, {40, 0.80}, {60, 1.00}, {80, 1.15}, {100, 1.25}, {150, 1.55}}},
}};

// 2.5.52: C_x of a bare cable, below and from this diameter, mm.
constexpr double kLargeDiameter = 20;
constexpr double kDragCoefficientSmall = 1.2;
constexpr double kDragCoefficientLarge = 1.1;

// 2.5.49, table 2.5.4: K_i by the reduced height, m, and K_d by the cable's
// diameter, mm.
constexpr std::array<TableNode, 5> kIceHeightFactor = {{{25, 1.0}, {30, 1.4}, {50, 1.6}, {70, 1.8}, {100, 2.0}}};
constexpr std::array<TableNode, 5> kIceDiameterFactor = {{{10, 1.0}, {20, 0.9}, {30, 0.8}, {50, 0.7}, {70, 0.6}}};

// 2.5.54, 2.5.55: gamma_nw for 330-750 kV lines and for lines on double- or
// multi-circuit poles (1 otherwise), gamma_f and gamma_d.
constexpr double kWindReliabilityHigh = 1.1;
constexpr double kIceReliabilityHigh = 1.3;
constexpr double kWindLoadFactor = 1.1;
constexpr double kIceLoadFactorLowRegions = 1.3;   // icing regions I and II
constexpr double kIceLoadFactorHighRegions = 1.6;  // III and above
constexpr int kLastLowIcingRegion = 2;
constexpr double kIceConditions = 0.5;

double byRegion(const std::array<double, kClimateRegionCount>& table, int region) {
    return region >= 1 && region <= kClimateRegionCount ? table[static_cast<std::size_t>(region - 1)] : 0;
}

// Linear between the nodes around the key, one formula; the end value
// outside them; a node's own value on it.
TableReading interpolate(std::span<const TableNode> nodes, double key, std::string_view clause) {
    TableReading reading;
    reading.clause = clause;
    const auto upper = std::find_if(nodes.begin(), nodes.end(), [key](const TableNode& n) { return key <= n.key; });
    if (upper == nodes.begin() || upper == nodes.end() || upper->key == key) {
        const TableNode& node = upper == nodes.end() ? nodes.back() : *upper;
        reading.value = node.value;
        reading.lower = reading.upper = node;
        return reading;
    }
    const TableNode& lower = *(upper - 1);
    reading.lower = lower;
    reading.upper = *upper;
    reading.value =
        (Ext(lower.value) + (Ext(upper->value) - lower.value) * (Ext(key) - lower.key) / (Ext(upper->key) - lower.key))
            .stored();
    return reading;
}

TableReading unity(std::string_view clause) {
    TableReading reading;
    reading.value = 1;
    reading.clause = clause;
    reading.fromTable = false;
    return reading;
}

}  // namespace

double codeWindPressure(int windRegion) { return byRegion(kWindPressureByRegion, windRegion); }

double codeIceThickness(int icingRegion) { return byRegion(kIceThicknessByRegion, icingRegion); }

std::optional<double> icingWindPressureFloor(VoltageClass voltageClass) {
    switch (voltageClass) {
        case VoltageClass::upTo20kV: return kIcingWindFloorUpTo20kV;
        case VoltageClass::from330To750kV: return kIcingWindFloor330To750kV;
        case VoltageClass::from35To220kV: break;
    }
    return std::nullopt;
}

double codeIcingWindPressure(double windPressure, VoltageClass voltageClass) {
    const double share = (kIcingWindShare * Ext(windPressure)).stored();
    const std::optional<double> floor = icingWindPressureFloor(voltageClass);
    return floor ? std::max(share, *floor) : share;
}

TableReading codeWindNonUniformity(double pressure) {
    return interpolate(kWindNonUniformity, pressure, kWindNonUniformityClause);
}

TableReading codeSpanFactor(double span) { return interpolate(kSpanFactor, span, kWindLoadClause); }

std::optional<TableReading> codeHeightWindFactor(double reducedHeight, TerrainKind terrain) {
    const int column = static_cast<int>(terrain);
    if (column < 1 || column > 3) return std::nullopt;
    return interpolate(kHeightWindFactor[static_cast<std::size_t>(column - 1)], reducedHeight, kHeightWindFactorClause);
}

double codeDragCoefficient(double diameter) {
    return diameter >= kLargeDiameter ? kDragCoefficientLarge : kDragCoefficientSmall;
}

bool iceFactorsApply(double reducedHeight) { return reducedHeight > kIceFactorsFromHeight; }

TableReading codeIceHeightFactor(double reducedHeight) {
    return iceFactorsApply(reducedHeight) ? interpolate(kIceHeightFactor, reducedHeight, kIceFactorsClause)
                                          : unity(kIceFactorsClause);
}

TableReading codeIceDiameterFactor(double reducedHeight, double diameter) {
    return iceFactorsApply(reducedHeight) ? interpolate(kIceDiameterFactor, diameter, kIceFactorsClause)
                                          : unity(kIceFactorsClause);
}

LoadFactors codeLoadFactors(const MethodInputs& inputs, int icingRegion) {
    const bool high = inputs.voltageClass == VoltageClass::from330To750kV || inputs.multiCircuit;
    LoadFactors factors;
    factors.windReliability = high ? kWindReliabilityHigh : 1;
    factors.iceReliability = high ? kIceReliabilityHigh : 1;
    factors.windRegional = inputs.windRegionalFactor;
    factors.iceRegional = inputs.iceRegionalFactor;
    factors.windLoadFactor = kWindLoadFactor;
    factors.iceLoadFactor = icingRegion <= kLastLowIcingRegion ? kIceLoadFactorLowRegions : kIceLoadFactorHighRegions;
    factors.iceConditions = kIceConditions;
    return factors;
}

}  // namespace cablesel
