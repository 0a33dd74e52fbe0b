/*
 * Looks up the definitions of calculation methods and voltage classes, and checks the numeric
 * inputs of the code's method. The checks run one after another and the first value refused
 * throws, so a caller sees one message at a time. Limits come from named constants, which also
 * supply the numbers in the messages.
 */
#include "engine/CalculationMethod.h"

#include <cstddef>
#include <string>

#include "engine/EngineError.h"
#include "engine/NumberText.h"
#include "engine/Pue7Tables.h"

namespace cablesel {
namespace {

// Only a positive value gets a sign added: zero stays bare, and a negative value relies on the
// formatter for its minus.
std::string signedText(double value, std::string_view decimalSeparator) {
    return (value > 0 ? "+" : "") + formatGeneral(value, decimalSeparator);
}

// Both bounds are allowed values. A NaN fails both comparisons and so counts as outside.
bool within(double value, double least, double most) { return value >= least && value <= most; }

// The message is written only for a value refused: every calculation by the
// code's method checks its inputs.
template <typename Message>
void refuseOutside(double value, double least, double most, const Message& message) {
    if (!within(value, least, most)) throw EngineError(message());
}

}  // namespace

const CalculationMethodDefinition& calculationMethodDefinition(CalculationMethod method) {
    // The enumerator is the index, so the table's rows must keep the enum's order: pue7 is 1 and
    // takes the second row. The index isn't range-checked.
    return kCalculationMethods[static_cast<std::size_t>(method)];
}

const VoltageClassDefinition& voltageClassDefinition(VoltageClass voltageClass) {
    return kVoltageClasses[static_cast<std::size_t>(voltageClass)];
}

void checkMethodInputs(const MethodInputs& inputs, std::string_view decimalSeparator) {
    // Under the catalogue's method the remaining fields are not looked at, whatever they hold.
    if (inputs.method != CalculationMethod::pue7) return;
    const auto number = [decimalSeparator](double value) { return formatGeneral(value, decimalSeparator); };
    refuseOutside(inputs.windRegionalFactor, kWindRegionalFactorMin, kWindRegionalFactorMax, [&] {
        return "γp по ветру должен быть от " + number(kWindRegionalFactorMin) + " до " + number(kWindRegionalFactorMax);
    });
    refuseOutside(inputs.iceRegionalFactor, kIceRegionalFactorMin, kIceRegionalFactorMax, [&] {
        return "γp по гололёду должен быть от " + number(kIceRegionalFactorMin) + " до " +
               number(kIceRegionalFactorMax);
    });
    bool listed = false;
    // Matched by exact equality, without a tolerance: a value merely close to a listed temperature
    // is refused.
    for (const double temperature : kIceWindTemperatures) listed = listed || inputs.iceWindTemperature == temperature;
    if (!listed) {
        std::string choices;
        for (std::size_t i = 0; i < kIceWindTemperatures.size(); ++i) {
            // The last choice is joined by "или" and the earlier ones by commas, so three choices
            // a, b, c read "a, b или c".
            if (i > 0) choices += i + 1 == kIceWindTemperatures.size() ? " или " : ", ";
            choices += number(kIceWindTemperatures[i]);
        }
        throw EngineError("Температура при гололёде и ветре должна быть " + choices + " °C");
    }
    refuseOutside(inputs.highestTemperature, kHighestTemperatureMin, kHighestTemperatureMax, [&] {
        return "Наибольшая температура должна быть от " + signedText(kHighestTemperatureMin, decimalSeparator) +
               " до " + signedText(kHighestTemperatureMax, decimalSeparator) + " °C";
    });
    refuseOutside(inputs.lowestTemperature, kLowestTemperatureMin, kLowestTemperatureMax, [&] {
        return "Наименьшая температура должна быть от " + signedText(kLowestTemperatureMin, decimalSeparator) + " до " +
               signedText(kLowestTemperatureMax, decimalSeparator) + " °C";
    });
}

}  // namespace cablesel
