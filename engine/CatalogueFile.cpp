/*
 * Reads a catalogue file in blocks into one buffer and turns file faults into EngineError
 * messages. The reader consumes [next_, end_), and refill replaces that range once it is used up.
 */
#include "engine/CatalogueFile.h"

#include <cerrno>
#include <cstring>
#include <span>
#include <string>

#include "engine/EngineError.h"

namespace cablesel {
namespace {

[[noreturn]] void raiseFileError(int code) {
    if (code == ENOENT) throw EngineError(kFileNotFoundText);
    if (code == EACCES || code == EPERM) throw EngineError(kFileAccessDeniedText);
    throw EngineError("I/O error " + std::to_string(code));
}

}  // namespace

// The fault handler uses name_, so name_ must stay declared, and thus initialised, before file_.
CatalogueFile::CatalogueFile(const std::filesystem::path& path)
    : name_(path.filename().string()),
      file_(path, kMaxCatalogueBytes, [this](FileFault fault, int code) { refuse(fault, code); }) {
    buffer_[0] = 0;
    next_ = end_ = buffer_.data();
}

bool CatalogueFile::refill() {
    const std::size_t filled = file_.read(std::span(buffer_.data(), kBlockBytes));
    // The buffer is one byte longer than a block, so this terminator fits even when filled is
    // 4096.
    buffer_[filled] = 0;
    next_ = buffer_.data();
    end_ = next_ + filled;
    // Past a Ctrl-Z nothing more is read.
    if (const void* ctrlZ = std::memchr(next_, kCtrlZ, filled)) {
        // The Ctrl-Z itself becomes *end(); its code, 26, still stops a scan as a separator.
        end_ = static_cast<const char*>(ctrlZ);
        ended_ = true;
    }
    if (filled == 0) ended_ = true;
    // False also when the block begins with Ctrl-Z, although bytes were read.
    return next_ != end_;
}

void CatalogueFile::refuse(FileFault fault, int code) const {
    switch (fault) {
        case FileFault::notRegular: throw EngineError("Каталог \"" + name_ + "\" не является обычным файлом");
        case FileFault::tooLarge:
            throw EngineError("Каталог \"" + name_ + "\" слишком велик: допустимо не более " +
                              std::to_string(kMaxCatalogueBytes) + " байт");
        case FileFault::cannotOpen:
        case FileFault::directory:
        case FileFault::cannotRead: raiseFileError(code);
    }
    raiseFileError(code);
}

}  // namespace cablesel
