#pragma once

#include <filesystem>

#include "design/DesignRecord.h"
#include "engine/InputTexts.h"

namespace cablesel {

// The catalogue file that the calculation of these texts reads (the cable
// type decides which), with the SHA-256 of what it holds now. Raises
// DesignFileError when it cannot be read.
CatalogueFingerprint fingerprintCatalogue(const InputTexts& texts, const std::filesystem::path& catalogueDirectory);

}  // namespace cablesel
