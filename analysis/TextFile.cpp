#include "analysis/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/EngineError.h"

namespace cablesel {
namespace {

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

[[noreturn]] void refuseFile(const std::filesystem::path& file, int code, const TextFileKind& kind) {
    const std::string name = inQuotes(file.string());
    const std::string nominative(kind.nominative);
    if (code == ENOENT) throw EngineError(nominative + " " + name + " не найден");
    if (code == EACCES || code == EPERM) throw EngineError("Нет доступа к " + std::string(kind.dative) + " " + name);
    if (code == EISDIR) throw EngineError(nominative + " " + name + " — это папка, а не файл");
    throw EngineError("Не удалось прочитать " + std::string(kind.accusative) + " " + name + ": ошибка ввода-вывода " +
                      std::to_string(code));
}

[[noreturn]] void refuseAsTooLarge(const std::filesystem::path& file, std::size_t maxBytes, const TextFileKind& kind) {
    throw EngineError(std::string(kind.nominative) + " " + inQuotes(file.string()) +
                      " слишком велик: допустимо не более " + std::to_string(maxBytes) + " байт");
}

struct Descriptor {
    int number = -1;
    Descriptor() = default;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (number >= 0) ::close(number);
    }
};

}  // namespace

std::string readTextFile(const std::filesystem::path& file, std::size_t maxBytes, const TextFileKind& kind) {
    Descriptor descriptor;
    // Without blocking: a FIFO or a device is refused, not waited for.
    descriptor.number = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor.number < 0) refuseFile(file, errno, kind);
    struct stat status {};
    if (::fstat(descriptor.number, &status) != 0) refuseFile(file, errno, kind);
    if (S_ISDIR(status.st_mode)) refuseFile(file, EISDIR, kind);
    if (!S_ISREG(status.st_mode))
        throw EngineError(std::string(kind.nominative) + " " + inQuotes(file.string()) + " не является обычным файлом");
    if (status.st_size > static_cast<off_t>(maxBytes)) refuseAsTooLarge(file, maxBytes, kind);

    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t filled = 0;
    for (;;) {
        // One byte more than the limit shows a file that grew while read.
        if (filled == bytes.size()) bytes.resize(std::min(bytes.size() * 2 + 4096, maxBytes + 1));
        const ssize_t count = ::read(descriptor.number, bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) refuseFile(file, errno, kind);
        if (count == 0) break;
        filled += static_cast<std::size_t>(count);
        if (filled > maxBytes) refuseAsTooLarge(file, maxBytes, kind);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace cablesel
