#pragma once

#include <filesystem>
#include <string>

namespace cablesel::testing {

// A fresh folder for the catalogue files of one test, removed afterwards
// (even when the test took its permissions away).
class CatalogueFolder {
public:
    CatalogueFolder();
    ~CatalogueFolder();
    CatalogueFolder(const CatalogueFolder&) = delete;
    CatalogueFolder& operator=(const CatalogueFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes the bytes as the named file of the folder; returns its path.
    std::filesystem::path write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path path_;
};

// The number of file descriptors this process holds open.
int openDescriptorCount();

}  // namespace cablesel::testing
