/*
 * Reads a whole file into a string under a byte limit and turns a reported failure into an
 * EngineError whose Russian message quotes the path. BoundedFile reports through the callback that
 * readTextFile gives it. The callback passes the fault to refuseFile, which throws on every path,
 * so control does not return to the reader.
 */
#include "analysis/TextFile.h"

#include <cerrno>

#include "engine/BoundedFile.h"
#include "engine/EngineError.h"

namespace cablesel {
namespace {

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

[[noreturn]] void refuseFile(const std::filesystem::path& file, std::size_t maxBytes, const TextFileKind& kind,
                             FileFault fault, int code) {
    const std::string name = inQuotes(file.string());
    const std::string nominative(kind.nominative);
    switch (fault) {
        case FileFault::directory: throw EngineError(nominative + " " + name + " — это папка, а не файл");
        case FileFault::notRegular: throw EngineError(nominative + " " + name + " не является обычным файлом");
        case FileFault::tooLarge:
            throw EngineError(nominative + " " + name + " слишком велик: допустимо не более " +
                              std::to_string(maxBytes) + " байт");
        // These two faults tell only which step failed. The reason is in the errno value, so they
        // go on to the checks of code below.
        case FileFault::cannotOpen:
        case FileFault::cannotRead: break;
    }
    if (code == ENOENT) throw EngineError(nominative + " " + name + " не найден");
    if (code == EACCES || code == EPERM) throw EngineError("Нет доступа к " + std::string(kind.dative) + " " + name);
    if (code == EISDIR) throw EngineError(nominative + " " + name + " — это папка, а не файл");
    // Codes without wording of their own, such as EIO, keep their number in the message.
    throw EngineError("Не удалось прочитать " + std::string(kind.accusative) + " " + name + ": ошибка ввода-вывода " +
                      std::to_string(code));
}

}  // namespace

std::string readTextFile(const std::filesystem::path& file, std::size_t maxBytes, const TextFileKind& kind) {
    BoundedFile bytes(file, maxBytes,
                      [&](FileFault fault, int code) { refuseFile(file, maxBytes, kind, fault, code); });
    return bytes.readAll();
}

}  // namespace cablesel
