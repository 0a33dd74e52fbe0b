#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace cablesel {

// How the climatic loads and the case temperatures are derived: by the
// catalogue maker's simplified steps (the default, and every file saved
// before the choice existed), or by the installation code's chapter 2.5
// itself, interpolated and with load factors.
// As wide as a double, so that ClimateCoefficients, which holds one among
// doubles, has no padding bytes (its tests compare it byte for byte).
enum class CalculationMethod : std::int64_t { catalogue, pue7 };

struct CalculationMethodDefinition {
    CalculationMethod method;
    std::string_view key;   // command line, JSON and design files
    std::string_view name;  // the window's menu and title
};

inline constexpr std::array<CalculationMethodDefinition, 2> kCalculationMethods = {{
    {CalculationMethod::catalogue, "catalogue", "по методике каталога"},
    {CalculationMethod::pue7, "pue7", "по ПУЭ-7"},
}};

const CalculationMethodDefinition& calculationMethodDefinition(CalculationMethod method);

// The line's voltage class, which sets the floor of the wind pressure under
// ice and the reliability factors.
enum class VoltageClass { upTo20kV, from35To220kV, from330To750kV };

struct VoltageClassDefinition {
    VoltageClass voltageClass;
    std::string_view key;   // command line (--voltage-class) and design files
    std::string_view name;  // as the window lists it
};

inline constexpr std::array<VoltageClassDefinition, 3> kVoltageClasses = {{
    {VoltageClass::upTo20kV, "20", "до 20 кВ"},
    {VoltageClass::from35To220kV, "220", "35–220 кВ"},
    {VoltageClass::from330To750kV, "750", "330–750 кВ"},
}};

const VoltageClassDefinition& voltageClassDefinition(VoltageClass voltageClass);

// The inputs of the method beyond the eight texts, typed: the window's
// dialog and the command line's options convert them with the user's
// separator. Used only under CalculationMethod::pue7.
struct MethodInputs {
    CalculationMethod method = CalculationMethod::catalogue;
    VoltageClass voltageClass = VoltageClass::from35To220kV;
    bool multiCircuit = false;       // double-circuit or multi-circuit poles
    double windRegionalFactor = 1;   // gamma_p for wind
    double iceRegionalFactor = 1;    // gamma_p for ice
    double iceWindTemperature = -5;  // °C, the cases with ice or wind
    double highestTemperature = 50;  // °C, the case plus50
    double lowestTemperature = -50;  // °C, the case minus50

    bool operator==(const MethodInputs&) const = default;
};

// Refuses, under the code's method, values out of the code's ranges, in
// the fixed order of the inputs; numbers in the messages with the user's
// separator.
void checkMethodInputs(const MethodInputs& inputs, std::string_view decimalSeparator);

}  // namespace cablesel
