#pragma once

#include <exception>
#include <span>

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

// One load case of a row for solveStateChanges: its temperature (°C) and
// running load (N/m), and what solveStateChange gives for it, or the fault
// it raises. A case that comes with a fault is left as it is.
struct StateChangeCase {
    double temperature = 0;
    double runningLoad = 0;
    SagTension answer;
    std::exception_ptr fault;
};

struct CubicTrace;

// solveStateChange for several load cases of one row. The cases are taken
// side by side, formula by formula, so that the processor works on them at
// once instead of waiting out each case's chain of divisions and cube roots.
// Given one entry per case, `cubics` receives each case's cubic as solved.
void solveStateChanges(double span, const CatalogueRow& row, const InstallationState& installation,
                       std::span<StateChangeCase> cases, std::span<CubicTrace> cubics = {});

}  // namespace cablesel
