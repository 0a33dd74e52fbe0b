#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Calculation.h"

namespace cablesel::testing {

inline const CalculationOptions kShippedCatalogues{".", CABLESEL_SHIPPED_DATA_DIR};
// zv1.txt: the example row in every slot, the weakest block limited to
// 1.5 kN, the next to 5 kN; qr1.txt: the example row, 1.65 kN then 10 kN.
inline const CalculationOptions kExampleCatalogues{".", CABLESEL_TEST_DATA_DIR "/example-catalogues"};
// zv1.txt: as the example, with no line in the second candidate slot.
inline const CalculationOptions kLaterRowFault{".", CABLESEL_TEST_DATA_DIR "/later-row-fault"};

// The window's default texts, changed.
inline InputTexts textsWith(auto change) {
    InputTexts texts;
    change(texts);
    return texts;
}

// A long span in the harshest regions: not even the strongest cable of the
// group carries it.
inline InputTexts nothingFits() {
    return textsWith([](InputTexts& t) {
        t.span = "300";
        t.windRegion = "7";
        t.icingRegion = "7";
    });
}

struct NamedDesign {
    const char* what;
    InputTexts texts;
};

// Designs for the shipped catalogues: every cable type, taut and slack, and
// one that no cable carries.
inline const std::vector<NamedDesign>& shippedDesigns() {
    static const std::vector<NamedDesign> designs = {
        {"window defaults", InputTexts{}},
        {"QR-1, slack: 80 m at 8 %", textsWith([](InputTexts& t) {
             t.cableType = "QR-1";
             t.span = "80";
             t.sagPercent = "8";
         })},
        {"QR-2, 48 fibres, wind region 5", textsWith([](InputTexts& t) {
             t.cableType = "QR-2";
             t.fibreCount = "48";
             t.windRegion = "5";
         })},
        {"ZV-2, 120 m at 30 m, sag 3 %, icing region 4", textsWith([](InputTexts& t) {
             t.cableType = "ZV-2";
             t.span = "120";
             t.sagPercent = "3";
             t.suspensionHeight = "30";
             t.icingRegion = "4";
         })},
        {"ZV-1, 100 fibres, 80 m, obstacles above the poles", textsWith([](InputTexts& t) {
             t.fibreCount = "100";
             t.span = "80";
             t.terrain = "с препятствиями выше опор";
         })},
        {"nothing fits", nothingFits()},
    };
    return designs;
}

// The number as a text that reads back as the same double.
inline std::string exactText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The texts with the sag typed as the given number, to the last digit.
inline InputTexts withSagTyped(InputTexts texts, double sagPercent) {
    texts.sagPercent = exactText(sagPercent);
    return texts;
}

// A design typed in full but for its sag.
inline InputTexts design(const char* span, const char* height, const char* wind, const char* icing, const char* type,
                         const char* fibres, const char* terrain = "открытая местность") {
    InputTexts texts;
    texts.span = span;
    texts.suspensionHeight = height;
    texts.windRegion = wind;
    texts.icingRegion = icing;
    texts.cableType = type;
    texts.fibreCount = fibres;
    texts.terrain = terrain;
    return texts;
}

}  // namespace cablesel::testing
