/*
 * Finds the report module's shared library in a list of folders, opens it with dlopen and hands
 * out the object that its entry function returns. The folders come from the running executable's
 * own path unless the caller gives others. The first successful call of module() searches and
 * loads; later calls return the kept pointer.
 */
#include "report/loader/ReportModuleLoader.h"

#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include <dlfcn.h>

#include "CableselVersion.h"
#include "report/ReportModule.h"

namespace cablesel {

std::vector<std::filesystem::path> reportModuleFolders() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // An empty list is not an error here: module() then fails with its "not found" message.
    if (error) return {};
    const std::filesystem::path folder = program.parent_path();
    return {folder, (folder / CABLESEL_PLUGINS_FROM_BINDIR).lexically_normal()};
}

ReportModuleLoader::ReportModuleLoader(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

ReportModule& ReportModuleLoader::module() {
    if (module_ != nullptr) return *module_;
    std::filesystem::path file;
    std::string searched;
    for (const std::filesystem::path& folder : folders_) {
        const std::filesystem::path candidate = folder / CABLESEL_REPORT_MODULE_FILE;
        std::error_code ignored;
        // Absolute, so that the dynamic linker searches no library path.
        if (candidate.is_absolute() && std::filesystem::is_regular_file(candidate, ignored)) {
            file = candidate;
            break;
        }
        searched += (searched.empty() ? "" : ", ") + folder.string();
    }
    if (file.empty()) {
        throw std::runtime_error(std::string("Модуль отчёта не найден: нет файла ") + CABLESEL_REPORT_MODULE_FILE +
                                 " в папках " + searched);
    }
    // RTLD_NOW makes an unresolved symbol fail here, with a message, instead of at a later call
    // into the module.
    void* library = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        throw std::runtime_error("Модуль отчёта не загружается: " + file.string() + " (" + ::dlerror() + ")");
    const auto entry = reinterpret_cast<CableselReportModuleEntry>(::dlsym(library, CABLESEL_REPORT_MODULE_ENTRY));
    if (entry == nullptr) throw std::runtime_error("Модуль отчёта не подходит к программе: " + file.string());
    // Set only after every check, so a failed call leaves it null and the next call searches
    // again.
    module_ = &entry();
    return *module_;
}

}  // namespace cablesel
