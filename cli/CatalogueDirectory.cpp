/*
 * Finds the default catalogue folder by probing the file system, first the working directory and
 * then a path derived from the running executable. The probes take an error_code, so a file system
 * error counts as "not there" and does not throw.
 */
#include "cli/CatalogueDirectory.h"

#include <system_error>

#include "CableselVersion.h"
#include "engine/CableType.h"

namespace cablesel::cli {
namespace {

bool holdsCatalogue(const std::filesystem::path& directory) {
    std::error_code ignored;
    for (const CableTypeDefinition& type : kCableTypes) {
        if (std::filesystem::exists(directory / type.catalogue.fileName, ignored)) return true;
    }
    return false;
}

// Fixed by the install layout, relative to the folder of the executable.
std::filesystem::path installedCatalogueDirectory() {
    std::error_code error;
    // On Linux this link names the running executable; if unreadable, the empty result means no
    // installed folder.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return (executable.parent_path() / CABLESEL_CATALOGUES_FROM_BINDIR).lexically_normal();
}

}  // namespace

std::filesystem::path defaultCatalogueDirectory() {
    if (holdsCatalogue(".")) return {};
    std::filesystem::path installed = installedCatalogueDirectory();
    std::error_code ignored;
    if (!installed.empty() && std::filesystem::is_directory(installed, ignored)) return installed;
    return {};
}

}  // namespace cablesel::cli
