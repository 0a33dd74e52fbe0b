#pragma once

#include <optional>

#include "analysis/SagWindow.h"
#include "analysis/StringingTable.h"

namespace cablesel {

// The sag window's inputs as a design keeps them: the clearance stays empty
// until the user enters one, since the analysis has no sensible default.
struct SagWindowOptions {
    std::optional<double> clearance;                       // m
    double groundRise = SagWindowParameters{}.groundRise;  // m
    double sagFrom = SagWindowParameters{}.sagFrom;        // %
    double sagTo = SagWindowParameters{}.sagTo;            // %
};

// What the analysis windows were set to, saved with the design.
struct AnalysisOptions {
    StringingParameters stringing;
    SagWindowOptions sagWindow;
};

// The parameters of the sag window, or none while no clearance is given.
std::optional<SagWindowParameters> sagWindowParameters(const SagWindowOptions& options);

}  // namespace cablesel
