#pragma once

#include <array>
#include <string>
#include <string_view>

#include "design/AnalysisOptions.h"
#include "design/TitleBlock.h"
#include "engine/CalculationResult.h"
#include "engine/InputTexts.h"

namespace cablesel {

// The format a design file declares; a reader refuses a newer version.
// A design by the catalogue's method is written as version 1, as before the
// methods existed; one by the code's method as version 2, which adds the
// method and its inputs, so that an older reader refuses it rather than
// calculate it by the catalogue's method.
inline constexpr std::string_view kDesignFormatName = "cablesel-design";
inline constexpr int kDesignFormatVersion = 2;
inline constexpr int kCatalogueMethodFormatVersion = 1;
inline constexpr std::string_view kDesignFileExtension = ".cablesel";

// What one calculation gave, unrounded.
struct DesignResults {
    std::array<double, kResultFields.size()> values{};  // indexed by ResultField
    double rating = 0;                                  // kN, of the last evaluated row
    std::string verdict;
    bool noCableFits = false;
};

DesignResults designResultsOf(const CalculationResult& result);

// Which catalogue file a calculation read, and what it held.
struct CatalogueFingerprint {
    std::string fileName;  // bare, as the cable type names it; never opened from a design file
    std::string sha256;    // 64 lower-case hexadecimal digits
};

// One design as a file keeps it: the inputs as typed, the analysis options,
// the report's title block, and what the calculation of those inputs gave
// when it was saved.
struct DesignRecord {
    InputTexts inputs;
    std::string decimalSeparator = ".";  // the one the texts were calculated with
    AnalysisOptions analysis;
    TitleBlock titleBlock;
    std::string programVersion;
    CatalogueFingerprint catalogue;
    DesignResults results;
};

}  // namespace cablesel
