#pragma once

#include <optional>
#include <vector>

#include "analysis/LoadedDesign.h"
#include "engine/Calculation.h"

namespace cablesel {

struct StringingParameters {
    double temperatureFrom = -40;  // °C
    double temperatureTo = 40;     // °C, always the last row
    double temperatureStep = 5;    // °C
    int returns = 3;               // wave returns the installers count
    // The first row of the group with this rating, kN, without a search;
    // by default the row the calculation selects.
    std::optional<double> rating;
};

inline constexpr int kMaxStringingRows = 1000;

// The cable at one temperature of the day under its own weight alone.
struct StringingRow {
    double temperature = 0;     // °C
    double sag = 0;             // m
    double tension = 0;         // kN
    double supportTension = 0;  // kN
    double waveReturnTime = 0;  // s, for `returns` returns of a wave struck at a support
};

struct StringingTable {
    int slot = 0;
    double rating = 0;  // kN
    int returns = 0;
    std::vector<StringingRow> rows;
};

// from + k × step while below to, then to itself; raises EngineError for a
// step not above 0, from above to, or more than kMaxStringingRows rows.
std::vector<double> stringingTemperatures(const StringingParameters& parameters);
// The same, and at least one return.
void checkStringingParameters(const StringingParameters& parameters);

// Checks the parameters, then the request and the catalogue; raises
// EngineError for any of theirs, for a rating the group lacks, for no row
// selected when no rating is given, and for an arithmetic fault at any
// temperature.
StringingTable computeStringingTable(const InputTexts& texts, const CalculationOptions& options,
                                     const StringingParameters& parameters);

// The table of one slot of a design already loaded, at the parameters'
// temperatures (their rating is not read); raises EngineError for parameters
// computeStringingTable refuses and for an arithmetic fault at any
// temperature.
StringingTable computeStringingTable(const LoadedDesign& design, int slot, const StringingParameters& parameters);

}  // namespace cablesel
