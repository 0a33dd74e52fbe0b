#pragma once

#include <cstdio>
#include <string>

#include "engine/Calculation.h"

namespace cablesel::testing {

inline const CalculationOptions kShippedCatalogues{".", CABLESEL_SHIPPED_DATA_DIR};
// zv1.txt: the example row in every slot, the weakest block limited to
// 1.5 kN, the next to 5 kN; qr1.txt: the example row, 1.65 kN then 10 kN.
inline const CalculationOptions kExampleCatalogues{".", CABLESEL_TEST_DATA_DIR "/example-catalogues"};
// zv1.txt: as the example, with no line in the second candidate slot.
inline const CalculationOptions kLaterRowFault{".", CABLESEL_TEST_DATA_DIR "/later-row-fault"};

// The texts with the sag typed as the given number, to the last digit.
inline InputTexts withSagTyped(InputTexts texts, double sagPercent) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", sagPercent);
    texts.sagPercent = text;
    return texts;
}

}  // namespace cablesel::testing
