#include "engine/CalculationMethod.h"

#include <cstddef>
#include <string>

#include "engine/EngineError.h"
#include "engine/NumberText.h"
#include "engine/Pue7Tables.h"

namespace cablesel {
namespace {

std::string signedText(double value, std::string_view decimalSeparator) {
    return (value > 0 ? "+" : "") + formatGeneral(value, decimalSeparator);
}

bool within(double value, double least, double most) { return value >= least && value <= most; }

void refuseOutside(double value, double least, double most, const std::string& message) {
    if (!within(value, least, most)) throw EngineError(message);
}

}  // namespace

const CalculationMethodDefinition& calculationMethodDefinition(CalculationMethod method) {
    return kCalculationMethods[static_cast<std::size_t>(method)];
}

const VoltageClassDefinition& voltageClassDefinition(VoltageClass voltageClass) {
    return kVoltageClasses[static_cast<std::size_t>(voltageClass)];
}

void checkMethodInputs(const MethodInputs& inputs, std::string_view decimalSeparator) {
    if (inputs.method != CalculationMethod::pue7) return;
    const auto number = [decimalSeparator](double value) { return formatGeneral(value, decimalSeparator); };
    refuseOutside(
        inputs.windRegionalFactor, kWindRegionalFactorMin, kWindRegionalFactorMax,
        "γp по ветру должен быть от " + number(kWindRegionalFactorMin) + " до " + number(kWindRegionalFactorMax));
    refuseOutside(
        inputs.iceRegionalFactor, kIceRegionalFactorMin, kIceRegionalFactorMax,
        "γp по гололёду должен быть от " + number(kIceRegionalFactorMin) + " до " + number(kIceRegionalFactorMax));
    bool listed = false;
    std::string choices;
    for (std::size_t i = 0; i < kIceWindTemperatures.size(); ++i) {
        listed = listed || inputs.iceWindTemperature == kIceWindTemperatures[i];
        if (i > 0) choices += i + 1 == kIceWindTemperatures.size() ? " или " : ", ";
        choices += number(kIceWindTemperatures[i]);
    }
    if (!listed) throw EngineError("Температура при гололёде и ветре должна быть " + choices + " °C");
    refuseOutside(inputs.highestTemperature, kHighestTemperatureMin, kHighestTemperatureMax,
                  "Наибольшая температура должна быть от " + signedText(kHighestTemperatureMin, decimalSeparator) +
                      " до " + signedText(kHighestTemperatureMax, decimalSeparator) + " °C");
    refuseOutside(inputs.lowestTemperature, kLowestTemperatureMin, kLowestTemperatureMax,
                  "Наименьшая температура должна быть от " + signedText(kLowestTemperatureMin, decimalSeparator) +
                      " до " + signedText(kLowestTemperatureMax, decimalSeparator) + " °C");
}

}  // namespace cablesel
