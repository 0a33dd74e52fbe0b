#include "engine/CatalogueFile.h"

#include <cerrno>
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

CatalogueFile::CatalogueFile(const std::filesystem::path& path)
    : name_(path.filename().string()),
      file_(path, kMaxCatalogueBytes, [this](FileFault fault, int code) { refuse(fault, code); }) {}

bool CatalogueFile::refill() {
    next_ = 0;
    filled_ = file_.read(std::span(reinterpret_cast<char*>(buffer_.data()), buffer_.size()));
    if (filled_ == 0) ended_ = true;
    return filled_ != 0;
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
