#pragma once

#include <string>
#include <string_view>

#include "design/DesignRecord.h"

namespace cablesel {

// The design as the text of a design file: JSON in UTF-8, keys in a fixed
// order with the format name first, numbers in their shortest form that
// reads back as the same double. Raises DesignFileError for a number that is
// not finite or a text that is not UTF-8, which no file could hold.
std::string designFileText(const DesignRecord& record);

// Reads the text of a design file; fileName only names it in messages.
// Raises DesignFileError, with the Russian message the user sees, for text
// that is not JSON, not a design file, of a newer format version, or
// damaged (a missing value, a text that is not a string, a number that is
// not a number). Values of keys it does not know are ignored.
DesignRecord parseDesignText(std::string_view text, std::string_view fileName);

}  // namespace cablesel
