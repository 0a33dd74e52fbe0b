#include "engine/CatalogueFile.h"

#include <cerrno>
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

CatalogueFile::CatalogueFile(const std::filesystem::path& path) {
    errno = 0;
    // "e": the descriptor must not leak into processes started meanwhile.
    file_.reset(std::fopen(path.c_str(), "rbe"));
    if (!file_) raiseFileError(errno);
}

bool CatalogueFile::refill() {
    errno = 0;
    filled_ = std::fread(buffer_.data(), 1, buffer_.size(), file_.get());
    next_ = 0;
    if (filled_ == 0) {
        if (std::ferror(file_.get())) raiseFileError(errno);
        ended_ = true;
    }
    return filled_ != 0;
}

}  // namespace cablesel
