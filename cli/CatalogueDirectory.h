#pragma once

#include <filesystem>

namespace cablesel::cli {

// The folder cablesel-cli reads catalogues from when --catalogue-dir is not
// given: the working directory when it holds any catalogue file, otherwise
// the catalogue folder installed beside the executable when there is one,
// otherwise the working directory (an empty path), so that the missing file
// is reported as usual.
std::filesystem::path defaultCatalogueDirectory();

}  // namespace cablesel::cli
