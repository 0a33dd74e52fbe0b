#include "engine/CatalogueFile.h"

#include <cerrno>
#include <string>

#include "engine/EngineError.h"

namespace cablesel {
namespace {

constexpr int kCtrlZ = 26;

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

int CatalogueFile::peek() {
    if (lookahead_ != kNotRead) return lookahead_;
    if (ended_) return lookahead_ = kEndOfData;
    errno = 0;
    const int c = std::getc(file_.get());
    if (c == EOF) {
        if (std::ferror(file_.get())) raiseFileError(errno);
        ended_ = true;
        return lookahead_ = kEndOfData;
    }
    if (c == kCtrlZ) {
        ended_ = true;
        return lookahead_ = kEndOfData;
    }
    return lookahead_ = c;
}

}  // namespace cablesel
