/*
 * Builds the catalogue row of the worked examples, where a test varies the two loads and the
 * remaining values stay fixed.
 */
#include "tests/support/ExampleRow.h"

namespace cablesel::testing {

CatalogueRow exampleRow(double maxPermissibleLoad, double ratedLoad) {
    CatalogueRow row;
    row.ratedLoad = ratedLoad;
    row.diameter = 10;
    row.elasticModulus = 10;
    row.massPerKm = 100;
    row.crossSection = 20;
    row.thermalExpansion = 1e-6;
    row.maxPermissibleLoad = maxPermissibleLoad;
    return row;
}

}  // namespace cablesel::testing
