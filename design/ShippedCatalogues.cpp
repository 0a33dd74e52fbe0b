#include "design/ShippedCatalogues.h"

namespace cablesel {
namespace {

struct ShippedCatalogue {
    const char* fileName;
    const char* sha256;
};

// Generated from the files of data/ when the build is configured (and again
// whenever one of them changes).
constexpr ShippedCatalogue kShippedCatalogues[] = {
#include "ShippedCatalogueHashes.inc"
};

}  // namespace

std::optional<std::string> shippedCatalogueName(std::string_view sha256) {
    for (const ShippedCatalogue& catalogue : kShippedCatalogues)
        if (sha256 == catalogue.sha256) return catalogue.fileName;
    return std::nullopt;
}

}  // namespace cablesel
