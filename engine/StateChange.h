#pragma once

#include "engine/CableCatalogue.h"

namespace cablesel {

// Temperature at which the installation sag is given, °C.
inline constexpr double kReferenceTemperature = 20;

// Acceleration of gravity, m/s²: the weight of a mass, and of the ice.
inline constexpr long double kGravity = 9.8L;

struct InstallationState {
    double ownWeight = 0;            // N/m
    double installationTension = 0;  // N
    double installedLength = 0;      // m
    double unstressedLength = 0;     // m, at the reference temperature
};

struct SagTension {
    double sag = 0;      // m
    double tension = 0;  // kN
};

double axialStiffness(const CatalogueRow& row);  // N

InstallationState computeInstallationState(double span, double installationSag, const CatalogueRow& row);

SagTension solveStateChange(double span, const CatalogueRow& row, const InstallationState& installation,
                            double temperature, double runningLoad);

}  // namespace cablesel
