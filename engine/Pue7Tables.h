#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/CalculationMethod.h"
#include "engine/TerrainKind.h"

namespace cablesel {

// The tables and rules of the installation code, chapter 2.5, that the
// code's method reads, each with its clause. Every table is interpolated
// linearly between its nodes and takes its end value outside them.

// The wind regions and the icing regions of the climatic maps are numbered
// 1 to this.
inline constexpr int kClimateRegionCount = 7;

struct TableNode {
    double key;
    double value;
};

// A value read from a table: the nodes it lies between, or the one node it
// sits on or beyond (lower == upper).
struct TableReading {
    double value = 0;
    TableNode lower{0, 0};
    TableNode upper{0, 0};
    std::string_view clause;
    bool fromTable = true;  // false: a rule of the clause gave the value, no table was read
};

inline constexpr std::string_view kWindPressureClause = "2.5.41, табл. 2.5.1";
inline constexpr std::string_view kIcingWindPressureClause = "2.5.43";
inline constexpr std::string_view kHeightWindFactorClause = "2.5.44, табл. 2.5.2";
inline constexpr std::string_view kIceThicknessClause = "2.5.47, табл. 2.5.3";
inline constexpr std::string_view kIceFactorsClause = "2.5.49, табл. 2.5.4";
inline constexpr std::string_view kIceWeightClause = "2.5.49";
inline constexpr std::string_view kCaseTemperatureClause = "2.5.51";
inline constexpr std::string_view kWindNonUniformityClause = "2.5.52, табл. 2.5.5";
inline constexpr std::string_view kWindLoadClause = "2.5.52";
inline constexpr std::string_view kDesignLoadClause = "2.5.54, 2.5.55";

// 2.5.41, table 2.5.1: W0 of wind regions 1 to 7, Pa; 0 for any other.
double codeWindPressure(int windRegion);

// 2.5.47, table 2.5.3: the normative ice wall b_e of icing regions 1 to 7,
// mm; 0 for any other.
double codeIceThickness(int icingRegion);

// 2.5.43: the wind pressure under ice, a quarter of W0 with the floor of the
// voltage class (none for 35-220 kV).
inline constexpr long double kIcingWindShare = 0.25L;
std::optional<double> icingWindPressureFloor(VoltageClass voltageClass);
double codeIcingWindPressure(double windPressure, VoltageClass voltageClass);

// 2.5.52, table 2.5.5: alpha_w by the wind pressure of the case, Pa.
TableReading codeWindNonUniformity(double pressure);

// 2.5.52: K_l by the span, m.
TableReading codeSpanFactor(double span);

// 2.5.44, table 2.5.2: K_w by the reduced height, m, in the terrain's
// column; none for an unlisted terrain.
std::optional<TableReading> codeHeightWindFactor(double reducedHeight, TerrainKind terrain);

// 2.5.52: C_x of a bare cable by its diameter, mm, and of an iced one.
double codeDragCoefficient(double diameter);
inline constexpr double kIcedDragCoefficient = 1.2;

// 2.5.49, table 2.5.4: K_i by the reduced height and K_d by the cable's
// diameter apply only above this reduced height, m; at or below it both are 1.
inline constexpr double kIceFactorsFromHeight = 25;
bool iceFactorsApply(double reducedHeight);
TableReading codeIceHeightFactor(double reducedHeight);
TableReading codeIceDiameterFactor(double reducedHeight, double diameter);

// 2.5.49: density of ice, g/cm³; pi in full.
inline constexpr long double kIceDensity = 0.9L;
inline constexpr long double kPi = 3.141592653589793238462643383279502884L;

// 2.5.54, 2.5.55: the factors of the design loads, for the allowable-load
// check of a cable.
struct LoadFactors {
    double windReliability = 1;  // gamma_nw of the wind
    double iceReliability = 1;   // gamma_nw of the ice
    double windRegional = 1;     // gamma_p of the wind, an input
    double iceRegional = 1;      // gamma_p of the ice, an input
    double windLoadFactor = 1;   // gamma_f of the wind
    double iceLoadFactor = 1;    // gamma_f of the ice
    double iceConditions = 1;    // gamma_d of the ice
};

LoadFactors codeLoadFactors(const MethodInputs& inputs, int icingRegion);

// The ranges of the method's inputs: gamma_p (2.5.54, 2.5.55), the
// temperature of the cases with ice or wind (2.5.51), and the highest and
// lowest temperatures.
inline constexpr double kWindRegionalFactorMin = 1;
inline constexpr double kWindRegionalFactorMax = 1.3;
inline constexpr double kIceRegionalFactorMin = 1;
inline constexpr double kIceRegionalFactorMax = 1.5;
inline constexpr std::array<double, 3> kIceWindTemperatures = {-5, -10, -15};
inline constexpr double kHighestTemperatureMin = 20;
inline constexpr double kHighestTemperatureMax = 60;
inline constexpr double kLowestTemperatureMin = -70;
inline constexpr double kLowestTemperatureMax = -5;

}  // namespace cablesel
