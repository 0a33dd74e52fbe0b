#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/CableCatalogue.h"
#include "engine/CableSelection.h"
#include "engine/ClimateCoefficients.h"
#include "engine/DesignRequest.h"
#include "engine/StateChange.h"

namespace cablesel {

// The intermediate values of one calculation, as the engine computed them,
// for a reviewer who redoes it by hand. Filled only when a caller asks for
// it (runCalculation with a trace); every value is the one the calculation
// itself went on with.

// How a climatic coefficient was found.
enum class CoefficientSource {
    byRegion,      // a region's own value; a region outside the table gives 0
    byInterval,    // the step of a table whose interval holds the key
    share,         // a share of another coefficient
    constant,      // the same for every cable
    interpolated,  // the code's table, between two nodes or on or beyond an end node
    byRule,        // a rule of the code's clause: C_x by the diameter, K_i and K_d of 1 up to 25 m
};

struct CoefficientStep {
    CoefficientSource source = CoefficientSource::constant;
    double key = 0;               // the region, span, height or pressure looked up; for a share, what it is a share of
    std::optional<double> above;  // the step's lower bound, exclusive; none for the first step
    std::optional<double> upTo;   // the step's upper bound, inclusive; none for an open last step
    double share = 0;             // for a share
    bool found = true;            // false: the key lies in no step, and the coefficient stays 0
};

// Under the code's method, what its clause says of a coefficient besides
// its step: the clause, and the table's nodes.
struct CodeStep {
    std::string_view clause;
    std::optional<TableNode> lowerNode;  // interpolated between these two; the same node on or beyond an end
    std::optional<TableNode> upperNode;
    std::optional<double> floor;  // for a share, the least it may be
};

// The code's steps of the coefficients that depend on the request alone.
struct CodeClimateSteps {
    CodeStep windPressure;
    CodeStep icingWindPressure;
    CodeStep windNonUniformity;
    CodeStep icingWindNonUniformity;
    CodeStep spanFactor;
    CodeStep heightWindFactor;
    CodeStep iceThickness;
    CodeStep iceHeightFactor;
};

// A step for each field of ClimateCoefficients.
struct ClimateTrace {
    CoefficientStep windPressure;
    CoefficientStep icingWindPressure;
    CoefficientStep windNonUniformity;
    CoefficientStep spanFactor;
    CoefficientStep heightWindFactor;  // the terrain picks the column (DesignRequest::terrain)
    CoefficientStep dragCoefficient;
    CoefficientStep iceThickness;
    CoefficientStep iceHeightFactor;
    CoefficientStep iceDiameterFactor;
    CoefficientStep icingWindNonUniformity;
    CoefficientStep icedDragCoefficient;
    CodeClimateSteps code;  // under the code's method
};

// The steps of the coefficients that depend on the row's diameter.
struct RowCoefficientSteps {
    CoefficientStep dragCoefficient;
    CoefficientStep icedDragCoefficient;
    CoefficientStep iceDiameterFactor;
    CodeStep iceDiameterFactorCode;  // under the code's method
};

// Which formula gave the root of the state equation.
enum class CubicBranch { cardano, viete };

// The state equation f³ + p·f + q = 0 of one load case, as solved.
struct CubicTrace {
    double unstressedLength = 0;  // St, m, at the case's temperature
    double p = 0;                 // m²
    double q = 0;                 // m³
    double discriminant = 0;      // D = (p/3)³ + (q/2)²
    CubicBranch branch = CubicBranch::cardano;
};

struct LoadCaseTrace {
    LoadCaseLoads loads;  // temperature and the loads on one metre of cable
    CubicTrace cubic;
    SagTension answer;  // sag, m; tension, kN
};

// The loads on one metre of the row's cable. The cases take the design
// loads; under the catalogue's method they are the normative ones, and the
// wind on the bare cable is the wind on the iced one.
struct RowLoads {
    double ownWeight = 0;              // N/m
    double iceWall = 0;                // mm
    double icedDiameter = 0;           // m
    double iceWeight = 0;              // N/m, design
    double windLoad = 0;               // N/m, design, on the iced cable
    double bareWindLoad = 0;           // N/m, design, on the bare cable
    double normativeIceWeight = 0;     // N/m
    double normativeWindLoad = 0;      // N/m
    double normativeBareWindLoad = 0;  // N/m
    RowCoefficients coefficients;
};

// What the search made of a row.
enum class RowDecision {
    chosen,            // its design tension lies below its own permissible load
    noCableFits,       // its design tension lies above the strongest cable's permissible load
    strongestReached,  // the group's strongest cable, which the search takes for want of another
    nextStronger,      // too weak: the search goes on with the next rating
};

struct RowTrace {
    int slot = 0;
    CatalogueRow row;
    double axialStiffness = 0;  // N
    RowLoads loads;
    RowCoefficientSteps coefficientSteps;
    InstallationState installation;
    std::array<LoadCaseTrace, kLoadCaseCount> cases;
    double longTermLoad = 0;     // kN
    double selectionFactor = 0;  // the share of maxTension compared
    double designTension = 0;    // kN
    int strongestSlot = 0;
    double strongestLimit = 0;  // kN, maxPermissibleLoad of the strongest slot
    RowDecision decision = RowDecision::nextStronger;
};

struct CalculationTrace {
    DesignRequest request;
    ClimateCoefficients climate;
    ClimateTrace climateSteps;
    int catalogueRowsRead = 0;
    std::vector<RowTrace> rows;  // every row evaluated, in the order of the search
};

}  // namespace cablesel
