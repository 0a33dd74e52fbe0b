#include "design/DesignFile.h"

#include <array>
#include <string>

#include "design/AtomicFile.h"
#include "design/DesignFileError.h"
#include "design/DesignFormat.h"
#include "design/ReadOnlyFile.h"

namespace cablesel {

DesignRecord readDesignFile(const std::filesystem::path& path) {
    ReadOnlyFile file(path, "файл");
    const auto tooLarge = [&] {
        throw DesignFileError("Не удалось открыть " + file.describe() + ": он больше " +
                              std::to_string(kMaxDesignFileBytes) + " байт, это не файл расчёта");
    };
    if (file.size() > kMaxDesignFileBytes) tooLarge();
    std::string text;
    std::array<char, 16384> buffer;
    // The size seen on opening may grow while the file is read.
    while (const std::size_t count = file.read(buffer)) {
        text.append(buffer.data(), count);
        if (text.size() > kMaxDesignFileBytes) tooLarge();
    }
    return parseDesignText(text, path.filename().string());
}

void writeDesignFile(const std::filesystem::path& path, const DesignRecord& record) {
    saveFileAtomically(path, designFileText(record));
}

}  // namespace cablesel
