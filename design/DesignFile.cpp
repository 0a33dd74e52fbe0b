/*
 * Joins the design text format to the disk: reading takes a size-bounded file into
 * parseDesignText, writing passes designFileText's output to saveFileAtomically.
 */
#include "design/DesignFile.h"

#include <string>

#include "design/AtomicFile.h"
#include "design/DesignFileError.h"
#include "design/DesignFormat.h"
#include "design/FileReadRefusal.h"

namespace cablesel {

DesignRecord readDesignFile(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    BoundedFile file(
        path, kMaxDesignFileBytes,
        fileReadRefusal("файл", name,
                        "он больше " + std::to_string(kMaxDesignFileBytes) + " байт, это не файл расчёта"));
    return parseDesignText(file.readAll(), name);
}

void writeDesignFile(const std::filesystem::path& path, const DesignRecord& record) {
    // The whole text is built before the save starts, so a record that designFileText refuses
    // leaves the target untouched.
    saveFileAtomically(path, designFileText(record));
}

}  // namespace cablesel
