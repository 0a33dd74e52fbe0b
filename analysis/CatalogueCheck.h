#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/CatalogueTable.h"

namespace cablesel {

// An error makes the file unfit to calculate with; a warning asks the
// designer to look again.
enum class CatalogueSeverity { error, warning };

struct CatalogueProblem {
    CatalogueSeverity severity = CatalogueSeverity::error;
    std::optional<std::size_t> row;       // none: the file as a whole
    std::optional<CatalogueField> field;  // the value it is about
    std::string message;                  // Russian, naming the line
};

// The range of one field that self-supporting optical cables keep to; a
// value outside it is a warning.
struct CatalogueFieldRange {
    CatalogueField field;
    double from;
    double upTo;
    std::string_view reason;
};

// Every problem of the table, errors and warnings, in the order of the
// file; numbers in messages with the given decimal separator. The rows the
// search never visits are checked too, with warnings in place of errors.
std::vector<CatalogueProblem> checkCatalogue(const CatalogueTable& table, std::string_view decimalSeparator);

bool hasCatalogueError(const std::vector<CatalogueProblem>& problems);

// The ranges of the warnings, for the documentation and the window.
std::span<const CatalogueFieldRange> catalogueFieldRanges();

}  // namespace cablesel
