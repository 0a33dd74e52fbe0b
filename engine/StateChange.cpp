#include "engine/StateChange.h"

#include "engine/CheckedArithmetic.h"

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

SagTension solveStateChange(double span, const CatalogueRow& row, const InstallationState& installation,
                            double temperature, double runningLoad) {
    const Ext L = span;
    const Ext W = runningLoad;
    const double EA = axialStiffness(row);

    const double St = (Ext(installation.unstressedLength) *
                       (1 + Ext(row.thermalExpansion) * (Ext(temperature) - kReferenceTemperature)))
                          .stored();
    const double p = ((L * L - L * St) * 3 / 8).stored();
    const double q = (-3 * W * (L * L * L) * St / (64 * Ext(EA))).stored();
    const Ext p3 = Ext(p) / 3;
    const Ext q2 = Ext(q) / 2;
    const double D = (p3 * p3 * p3 + q2 * q2).stored();

    double f;
    if (D >= 0) {
        // Cardano: the one real root.
        const Ext rootD = squareRoot(D);
        f = (realCubeRootExt(-q2 + rootD) + realCubeRootExt(-q2 - rootD)).stored();
    } else {
        // Viète: the largest of three real roots.
        const Ext m = -Ext(p) / 3;
        const Ext rootM = squareRoot(m);
        f = (2 * rootM * cosine(arcCosine(-q2 / (m * rootM)) / 3)).stored();
    }

    SagTension answer;
    answer.sag = f;
    answer.tension = (W * (L * L) / (8 * Ext(f)) / 1000).stored();
    return answer;
}

}  // namespace cablesel
