#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CheckedArithmetic.h"
#include "engine/EngineError.h"
#include "engine/StateChange.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/ExampleRow.h"

using namespace cablesel;
using cablesel::testing::errorOf;
using cablesel::testing::exampleRow;
using cablesel::testing::kSixDecimals;

namespace {

TEST(StateChange, InstallationStatesOfTheWorkedExamples) {
    const InstallationState taut = computeInstallationState(50, 0.5, exampleRow());
    EXPECT_NEAR(taut.ownWeight, 0.98, kSixDecimals);
    EXPECT_NEAR(taut.installationTension, 612.5, kSixDecimals);
    EXPECT_NEAR(taut.installedLength, 50.013333, kSixDecimals);
    EXPECT_NEAR(taut.unstressedLength, 49.860635, kSixDecimals);

    const InstallationState slack = computeInstallationState(50, 5, exampleRow());
    EXPECT_NEAR(slack.installationTension, 61.25, kSixDecimals);
    EXPECT_NEAR(slack.installedLength, 51.333333, kSixDecimals);
    EXPECT_NEAR(slack.unstressedLength, 51.317617, kSixDecimals);
    EXPECT_EQ(axialStiffness(exampleRow()), 200000);
}

TEST(StateChange, WorkedExamplesInBothBranches) {
    struct Case {
        const char* branch;
        double installationSag, temperature, runningLoad;
        double sag, tension;
    };
    const Case cases[] = {
        {"Cardano, back at installation", 0.5, 20, 0.98, 0.5, 0.6125},
        {"Cardano, -5 degC under 5 N/m", 0.5, -5, 5, 1.497219, 1.043602},
        {"Viete, back at installation", 5, 20, 0.98, 5, 0.06125},
        {"Viete, +50 degC", 5, 50, 0.98, 5.002870, 0.061215},
    };
    for (const Case& c : cases) {
        const CatalogueRow row = exampleRow();
        const SagTension answer = solveStateChange(50, row, computeInstallationState(50, c.installationSag, row),
                                                   c.temperature, c.runningLoad);
        EXPECT_NEAR(answer.sag, c.sag, kSixDecimals) << c.branch;
        EXPECT_NEAR(answer.tension, c.tension, kSixDecimals) << c.branch;
    }
}

// Hand-made cubics: a row with E·A = 108000 N over an 8 m span whose cable
// is 9 m long unstressed gives p = -3 and, under 1000 N/m, q = -2, so that
// D = (-1)³ + (-1)² is exactly 0 and f³ - 3f - 2 = (f + 1)²(f - 2) has the
// root 2. A cable exactly as long as a 8 m span (p = 0) under 9000 N/m with
// E·A = 64000 N gives q = -27 and f = 3.
TEST(StateChange, DiscriminantZeroAndUnstretchedCable) {
    CatalogueRow row;
    row.elasticModulus = 27;
    row.crossSection = 4;
    InstallationState nineMetres;
    nineMetres.unstressedLength = 9;
    const SagTension touching = solveStateChange(8, row, nineMetres, 20, 1000);
    EXPECT_DOUBLE_EQ(touching.sag, 2);
    EXPECT_DOUBLE_EQ(touching.tension, 4);

    row.elasticModulus = 32;
    row.crossSection = 2;
    InstallationState eightMetres;
    eightMetres.unstressedLength = 8;
    const SagTension unstretched = solveStateChange(8, row, eightMetres, 20, 9000);
    EXPECT_DOUBLE_EQ(unstretched.sag, 3);
    EXPECT_DOUBLE_EQ(unstretched.tension, 24);
}

long double realCubeRoot(long double x) { return realCubeRootExt(x).raw(); }

TEST(StateChange, RealCubeRootKeepsTheSignAndTheLastBits) {
    EXPECT_EQ(realCubeRoot(-8), -2);
    EXPECT_EQ(realCubeRoot(64), 4);
    EXPECT_EQ(realCubeRoot(0), 0);
    // Within a unit in the last place of the library's long double cube
    // root, from tiny to huge arguments (the library's is itself within one).
    for (long double x = 1e-4000L; x < 1e4000L; x *= -3.7L) {
        const long double expected = std::cbrt(x);
        const long double root = realCubeRoot(x);
        EXPECT_TRUE(root == expected || root == std::nextafter(expected, 0.0L) ||
                    root == std::nextafter(expected, 2 * expected))
            << static_cast<double>(x);
    }
}

TEST(StateChange, FaultsOfTheInstallationState) {
    CatalogueRow noModulus = exampleRow();
    noModulus.elasticModulus = 0;
    const struct {
        const char* what;
        double installationSag;
        CatalogueRow row;
        const char* error;
    } cases[] = {
        {"slot no line filled", 0.5, CatalogueRow{}, "Invalid floating point operation"},
        {"zero elastic modulus", 0.5, noModulus, "Floating point division by zero"},
        {"zero installation sag", 0, exampleRow(), "Floating point division by zero"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { computeInstallationState(50, c.installationSag, c.row); }), c.error) << c.what;
}

TEST(StateChange, OverflowOfAHugeLoad) {
    const CatalogueRow row = exampleRow();
    const InstallationState state = computeInstallationState(50, 0.5, row);
    EXPECT_EQ(errorOf([&] { solveStateChange(50, row, state, 20, 1e300); }), "Floating point overflow");
}

// Within a formula the 64-bit mantissa's range holds values far beyond a
// double; only a result stored as a double overflows.
TEST(StateChange, OnlyStoredResultsOverflow) {
    const InstallationState huge = computeInstallationState(1e200, 1e200, exampleRow());  // span squared: 1e400
    EXPECT_DOUBLE_EQ(huge.installationTension, 0.98 * 1e200 / 8);

    CatalogueRow denormalStiffness = exampleRow();
    denormalStiffness.elasticModulus = std::numeric_limits<double>::denorm_min();
    denormalStiffness.crossSection = std::numeric_limits<double>::denorm_min();
    CatalogueRow largestExpansion = exampleRow();
    largestExpansion.thermalExpansion = std::numeric_limits<double>::max();
    const struct {
        const char* what;
        double span, installationSag;
        CatalogueRow row;
        double runningLoad;
        const char* error;
    } cases[] = {
        {"cubic of a span of 1e200", 1e200, 1e200, exampleRow(), 0.98, "Floating point overflow"},
        {"largest running load", 50, 0.5, exampleRow(), std::numeric_limits<double>::max(), "Floating point overflow"},
        {"largest thermal expansion", 50, 0.5, largestExpansion, 5, "Floating point overflow"},
        {"stiffness stored as 0", 50, 0.5, denormalStiffness, 5, "Floating point division by zero"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] {
                      const InstallationState state = computeInstallationState(c.span, c.installationSag, c.row);
                      solveStateChange(c.span, c.row, state, -5, c.runningLoad);
                  }),
                  c.error)
            << c.what;
}

// Solved side by side, every case gives what it gives alone: its values or
// its fault; a case handed in with a fault keeps it. Nine cases are more than
// are taken at once, and the slack installation takes Viete's branch.
TEST(StateChange, CasesSideBySideAsEachAlone) {
    const CatalogueRow row = exampleRow();
    const struct {
        double temperature, runningLoad;
    } inputs[] = {{-5, 12.622733}, {5, 0.98},       {50, 0.98},
                  {-50, 0.98},     {-5, 10.550284}, {-5, 6.99895},
                  {20, 0},         {20, 0.98},      {20, std::numeric_limits<double>::max()}};
    for (const double installationSag : {0.5, 5.0}) {
        const InstallationState installation = computeInstallationState(50, installationSag, row);
        std::vector<StateChangeCase> cases;
        for (const auto& input : inputs) cases.push_back({input.temperature, input.runningLoad, {}, {}});
        StateChangeCase handedInFault;
        handedInFault.fault = std::make_exception_ptr(EngineError("earlier fault"));
        cases.push_back(handedInFault);
        solveStateChanges(50, row, installation, cases);

        for (size_t i = 0; i < std::size(inputs); ++i) {
            const std::string alone = errorOf([&] {
                const SagTension answer =
                    solveStateChange(50, row, installation, inputs[i].temperature, inputs[i].runningLoad);
                EXPECT_EQ(cases[i].answer.sag, answer.sag) << i;
                EXPECT_EQ(cases[i].answer.tension, answer.tension) << i;
            });
            EXPECT_EQ(errorOf([&] {
                          if (cases[i].fault) std::rethrow_exception(cases[i].fault);
                      }),
                      alone)
                << installationSag << " " << i;
        }
        EXPECT_EQ(errorOf([&] { std::rethrow_exception(cases.back().fault); }), "earlier fault");
    }
}

}  // namespace
