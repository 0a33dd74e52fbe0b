#pragma once

#include <array>
#include <utility>

#include "engine/CableCatalogue.h"
#include "engine/ResultField.h"

namespace cablesel::testing {

// The row of the worked examples: 100 kg/km, 10 mm, 10 kN/mm², 20 mm²,
// 1e-6 1/°C.
CatalogueRow exampleRow(double maxPermissibleLoad = 5, double ratedLoad = 7);

// What the example row shows under the window's default inputs, to six
// decimals, in the order the engine hands the values over.
inline constexpr double kSixDecimals = 5e-7;
inline constexpr std::array<std::pair<ResultField, double>, kResultFields.size()> kDefaultInputsOnExampleRow = {{
    {ResultField::maxSag, 2.311164},
    {ResultField::maxTension, 1.706761},
    {ResultField::plus5Sag, 0.497915},
    {ResultField::plus5Tension, 0.615064},
    {ResultField::longTermLoad, 4.68},
    {ResultField::plus50Sag, 0.504210},
    {ResultField::plus50Tension, 0.607386},
    {ResultField::minus50Sag, 0.490387},
    {ResultField::minus50Tension, 0.624507},
    {ResultField::iceOnlySag, 2.138086},
    {ResultField::iceOnlyTension, 1.542016},
    {ResultField::windOnlySag, 1.770977},
    {ResultField::windOnlyTension, 1.235009},
}};

}  // namespace cablesel::testing
