#include "analysis/StringingTable.h"

#include <string>
#include <utility>

#include "analysis/Progression.h"
#include "analysis/RowEvaluation.h"
#include "engine/CheckedArithmetic.h"

namespace cablesel {
namespace {

// A wave struck at a support runs to the other and back in √(32 f / g).
constexpr long double kWaveReturnFactor = 32;

constexpr const char* kNoSelection = "Расчёт не выбрал кабель: укажите номинал кабеля для таблицы монтажа";

}  // namespace

std::vector<double> stringingTemperatures(const StringingParameters& p) {
    if (!(p.temperatureStep > 0)) throw EngineError("Шаг температуры должен быть больше 0");
    if (!(p.temperatureFrom <= p.temperatureTo))
        throw EngineError("Начальная температура должна быть не больше конечной");
    std::optional<std::vector<double>> temperatures =
        progressionTo(p.temperatureFrom, p.temperatureStep, p.temperatureTo, kMaxStringingRows);
    if (!temperatures)
        throw EngineError("Строк в таблице монтажа должно быть не больше " + std::to_string(kMaxStringingRows));
    return *std::move(temperatures);
}

void checkStringingParameters(const StringingParameters& parameters) {
    stringingTemperatures(parameters);
    if (parameters.returns < 1) throw EngineError("Число возвратов волны должно быть не меньше 1");
}

StringingTable computeStringingTable(const InputTexts& texts, const CalculationOptions& options,
                                     const StringingParameters& parameters) {
    checkStringingParameters(parameters);
    const LoadedDesign design = loadDesign(texts, options);
    const int slot = parameters.rating ? slotOfRating(design, *parameters.rating, options.decimalSeparator)
                                       : slotOfSelection(design, options, kNoSelection);
    return computeStringingTable(design, slot, parameters);
}

StringingTable computeStringingTable(const LoadedDesign& design, int slot, const StringingParameters& parameters) {
    checkStringingParameters(parameters);
    const std::vector<double> temperatures = stringingTemperatures(parameters);
    StringingTable table;
    table.slot = slot;
    const CatalogueRow row = design.catalogue.row(table.slot);
    table.rating = row.ratedLoad;
    table.returns = parameters.returns;

    const double span = design.request.span;
    const InstallationState installation = computeInstallationState(span, design.request.installationSag, row);
    // The own weight as the +5 °C case hands it to the solver, so that the
    // rows at +5, +50 and -50 °C are those of the calculation.
    const double ownWeight = caseOf(loadCaseLoads(row, design.climate, installation), LoadCase::plus5).runningLoad;
    // At the temperature of installation the cable hangs as it was strung.
    // The solver returns that state only up to its rounding, and the cut to
    // two decimals shows the difference: a sag of 0.49999999999999817 m for
    // the 0.5 m the installers were asked for would read "0,49".
    SagTension installed;
    installed.sag = design.request.installationSag;
    installed.tension = (Ext(installation.installationTension) / 1000).stored();
    for (const double temperature : temperatures) {
        const SagTension state = temperature == kReferenceTemperature
                                     ? installed
                                     : solveStateChange(span, row, installation, temperature, ownWeight);
        StringingRow r;
        r.temperature = temperature;
        r.sag = state.sag;
        r.tension = state.tension;
        r.supportTension = supportTensionOf(state.tension, ownWeight, span);
        r.waveReturnTime =
            (Ext(parameters.returns) * squareRoot(kWaveReturnFactor * Ext(state.sag) / kGravity)).stored();
        table.rows.push_back(r);
    }
    return table;
}

}  // namespace cablesel
