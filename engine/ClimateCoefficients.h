#pragma once

#include "engine/CalculationMethod.h"
#include "engine/DesignRequest.h"
#include "engine/Pue7Tables.h"

namespace cablesel {

// Climatic coefficients of the installation code, chapter 2.5.
struct ClimateCoefficients {
    double windPressure = 0;       // W0, Pa
    double icingWindPressure = 0;  // 0.25 W0, Pa
    double windNonUniformity = 0;  // alpha_w
    double spanFactor = 0;         // K_l
    double heightWindFactor = 0;   // K_w
    double dragCoefficient = 0;    // C_x
    double iceThickness = 0;       // b, mm
    double iceHeightFactor = 0;    // K_i
    double iceDiameterFactor = 0;  // K_d
    // The catalogue's method takes these two as alpha_w and C_x above; the
    // code's method takes alpha_w at the pressure under ice and C_x of the
    // iced cable.
    double icingWindNonUniformity = 0;
    double icedDragCoefficient = 0;

    // The method these were derived by. Under the code's method C_x, the
    // iced C_x and K_d depend on each row's diameter and are 0 here (see
    // rowCoefficients); the loads take the factors of the design loads, and
    // the cases the request's temperatures.
    double reducedHeight = 0;  // m, which K_d depends on under the code's method
    LoadFactors loadFactors;
    double iceWindTemperature = 0;  // °C, the cases with ice or wind
    double highestTemperature = 0;  // °C
    double lowestTemperature = 0;   // °C
    CalculationMethod method = CalculationMethod::catalogue;
};

// The coefficients that depend on a row's diameter.
struct RowCoefficients {
    double dragCoefficient = 0;      // C_x of the bare cable
    double icedDragCoefficient = 0;  // C_x of the iced cable
    double iceDiameterFactor = 0;    // K_d
};

struct ClimateTrace;

// When given a trace, records in it the step each coefficient came from.
ClimateCoefficients deriveClimateCoefficients(const DesignRequest& request, ClimateTrace* trace = nullptr);

struct RowCoefficientSteps;

// Under the catalogue's method the record's own values; when given steps,
// records where each value came from.
RowCoefficients rowCoefficients(double diameter, const ClimateCoefficients& climate,
                                RowCoefficientSteps* steps = nullptr);

}  // namespace cablesel
