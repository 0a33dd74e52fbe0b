#pragma once

#include "engine/DesignRequest.h"

namespace cablesel {

// The wind regions and the icing regions of the climatic maps are numbered
// 1 to this.
inline constexpr int kClimateRegionCount = 7;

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
};

struct ClimateTrace;

// When given a trace, records in it the step each coefficient came from.
ClimateCoefficients deriveClimateCoefficients(const DesignRequest& request, ClimateTrace* trace = nullptr);

}  // namespace cablesel
