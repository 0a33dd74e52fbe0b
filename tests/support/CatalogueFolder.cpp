/*
 * Gives a test its own temporary folder for catalogue files, deleted with the object, and counts
 * the process's open descriptors.
 */
#include "tests/support/CatalogueFolder.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace cablesel::testing {

CatalogueFolder::CatalogueFolder() {
    // mkdtemp replaces the X's in place, so path_ is taken only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "cablesel-catalogue-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

CatalogueFolder::~CatalogueFolder() {
    std::error_code ignored;
    // Without owner access remove_all could fail; the error codes keep the destructor from
    // throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path CatalogueFolder::write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

int openDescriptorCount() {
    // The count includes the descriptor the iteration itself holds, so compare counts, not
    // absolute values.
    return static_cast<int>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator()));
}

}  // namespace cablesel::testing
