#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "design/DesignRecord.h"
#include "engine/InputTexts.h"

namespace cablesel {

// The catalogue file that the calculation of these texts reads (the cable
// type decides which), with the SHA-256 of what it holds now. Raises
// DesignFileError when it cannot be read.
CatalogueFingerprint fingerprintCatalogue(const InputTexts& texts, const std::filesystem::path& catalogueDirectory);

// The same file as a report names it: its SHA-256 and the number of bytes
// that went into it.
struct CatalogueFileFacts {
    std::string fileName;
    std::uintmax_t size = 0;  // bytes
    std::string sha256;
};

CatalogueFileFacts describeCatalogue(const InputTexts& texts, const std::filesystem::path& catalogueDirectory);

}  // namespace cablesel
