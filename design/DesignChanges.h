#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "design/DesignRecord.h"

namespace cablesel {

// What differs between a saved design and the calculation of its inputs
// now, one Russian line each, in this order: the catalogue (name or
// SHA-256), every value whose number differs (as shown, with the raw numbers
// too where the shown texts agree), the rating and the verdict. Empty when
// nothing changed. Numbers use the given decimal separator.
std::vector<std::string> designChanges(const DesignRecord& saved, const DesignResults& now,
                                       const CatalogueFingerprint& catalogueNow, std::string_view decimalSeparator);

}  // namespace cablesel
