#include "engine/StateChange.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/CalculationTrace.h"
#include "engine/CheckedArithmetic.h"
#include "engine/EngineError.h"

namespace cablesel {

double axialStiffness(const CatalogueRow& row) { return (Ext(row.elasticModulus) * row.crossSection * 1000).stored(); }

InstallationState computeInstallationState(double span, double installationSag, const CatalogueRow& row) {
    const Ext L = span;
    const Ext f0 = installationSag;
    const double EA = axialStiffness(row);

    InstallationState s;
    s.ownWeight = (Ext(row.massPerKm) * kGravity / 1000).stored();
    s.installationTension = (Ext(s.ownWeight) * (L * L) / (8 * f0)).stored();
    s.installedLength = (L + 8 * (f0 * f0) / (3 * L)).stored();
    s.unstressedLength = (Ext(s.installedLength) / (1 + Ext(s.installationTension) / EA)).stored();
    return s;
}

namespace {

// At most this many cases side by side; more are taken in turns.
constexpr size_t kCasesSideBySide = 8;

// Runs one step of the formulas for every case that has not faulted; a
// case's fault is kept, and its later steps are skipped as its own
// evaluation would have ended there.
template <typename Step>
void forEachCase(std::span<StateChangeCase> cases, Step step) {
    for (size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].fault) continue;
        try {
            step(i, cases[i]);
        } catch (const EngineError&) {
            cases[i].fault = std::current_exception();
        }
    }
}

// What a case carries from one step to the next: the stored results of its
// formulas and, for Cardano (D >= 0), the square root of D and the two
// cube-root arguments rounded to doubles. Little else: 80-bit values are
// slow to store and load.
struct CaseWork {
    double p = 0;
    double q = 0;
    double D = 0;
    long double rootD = 0;
    double seedU = 0;
    double seedV = 0;
    double doubleRootU = 0;
    double doubleRootV = 0;
};

void solveSideBySide(double span, const CatalogueRow& row, const InstallationState& installation,
                     std::span<StateChangeCase> cases, std::span<CubicTrace> cubics) {
    const Ext L = span;
    std::array<CaseWork, kCasesSideBySide> work;

    forEachCase(cases, [&](size_t i, StateChangeCase& c) {
        const Ext W = c.runningLoad;
        const double EA = axialStiffness(row);
        const double St = (Ext(installation.unstressedLength) *
                           (1 + Ext(row.thermalExpansion) * (Ext(c.temperature) - kReferenceTemperature)))
                              .stored();
        CaseWork& w = work[i];
        w.p = ((L * L - L * St) * 3 / 8).stored();
        w.q = (-3 * W * (L * L * L) * St / (64 * Ext(EA))).stored();
        const Ext p3 = Ext(w.p) / 3;
        const Ext q2 = Ext(w.q) / 2;
        w.D = (p3 * p3 * p3 + q2 * q2).stored();
        if (w.D >= 0) {
            const Ext rootD = squareRoot(w.D);
            w.rootD = rootD.raw();
            w.seedU = static_cast<double>((-q2 + rootD).raw());
            w.seedV = static_cast<double>((-q2 - rootD).raw());
        }
        if (!cubics.empty()) cubics[i] = {St, w.p, w.q, w.D, w.D >= 0 ? CubicBranch::cardano : CubicBranch::viete};
    });

    // Cardano's double cube roots, all of them before any is refined.
    forEachCase(cases, [&](size_t i, StateChangeCase&) {
        CaseWork& w = work[i];
        if (w.D < 0) return;
        w.doubleRootU = doubleCubeRoot(w.seedU);
        w.doubleRootV = doubleCubeRoot(w.seedV);
    });

    forEachCase(cases, [&](size_t i, StateChangeCase& c) {
        const CaseWork& w = work[i];
        const Ext q2 = Ext(w.q) / 2;  // the same value as in the first step
        double f;
        if (w.D >= 0) {
            // Cardano: the one real root.
            const Ext rootD = w.rootD;
            f = (refinedCubeRoot(-q2 + rootD, w.doubleRootU) + refinedCubeRoot(-q2 - rootD, w.doubleRootV)).stored();
        } else {
            // Viète: the largest of three real roots.
            const Ext m = -Ext(w.p) / 3;
            const Ext rootM = squareRoot(m);
            f = (2 * rootM * cosine(arcCosine(-q2 / (m * rootM)) / 3)).stored();
        }
        c.answer.sag = f;
        c.answer.tension = (Ext(c.runningLoad) * (L * L) / (8 * Ext(f)) / 1000).stored();
    });
}

}  // namespace

void solveStateChanges(double span, const CatalogueRow& row, const InstallationState& installation,
                       std::span<StateChangeCase> cases, std::span<CubicTrace> cubics) {
    if (!cubics.empty() && cubics.size() != cases.size())
        throw std::invalid_argument("solveStateChanges: one cubic trace per load case");
    for (size_t first = 0; first < cases.size(); first += kCasesSideBySide) {
        const size_t count = std::min(kCasesSideBySide, cases.size() - first);
        solveSideBySide(span, row, installation, cases.subspan(first, count),
                        cubics.empty() ? cubics : cubics.subspan(first, count));
    }
}

SagTension solveStateChange(double span, const CatalogueRow& row, const InstallationState& installation,
                            double temperature, double runningLoad) {
    StateChangeCase c;
    c.temperature = temperature;
    c.runningLoad = runningLoad;
    solveStateChanges(span, row, installation, {&c, 1});
    if (c.fault) std::rethrow_exception(c.fault);
    return c.answer;
}

}  // namespace cablesel
