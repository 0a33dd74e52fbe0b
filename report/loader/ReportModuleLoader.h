#pragma once

#include <filesystem>
#include <vector>

namespace cablesel {

class ReportModule;

// Where the report module may lie, in the order searched: the folder of the
// running program (the build tree's), then the installed module folder
// relative to it. A module is code: it is never looked for in the working
// directory or in a folder the environment names.
std::vector<std::filesystem::path> reportModuleFolders();

// Loads the module once, from the first of the folders that holds its file,
// and keeps it loaded: Qt, once started by it, is never unloaded.
class ReportModuleLoader {
public:
    explicit ReportModuleLoader(std::vector<std::filesystem::path> folders = reportModuleFolders());

    // Raises std::runtime_error with a Russian message naming the file when
    // none of the folders holds it, it does not load, or it is not the
    // module this program needs.
    ReportModule& module();

private:
    std::vector<std::filesystem::path> folders_;
    ReportModule* module_ = nullptr;
};

}  // namespace cablesel
