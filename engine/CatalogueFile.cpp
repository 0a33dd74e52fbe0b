#include "engine/CatalogueFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

CatalogueFile::Descriptor::~Descriptor() {
    if (number >= 0) ::close(number);
}

CatalogueFile::CatalogueFile(const std::filesystem::path& path) : name_(path.filename().string()) {
    // Without blocking: a FIFO or a device must be refused, not waited for.
    // O_CLOEXEC: the descriptor must not leak into processes started meanwhile.
    descriptor_.number = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor_.number < 0) raiseFileError(errno);
    struct stat status {};
    if (::fstat(descriptor_.number, &status) != 0) raiseFileError(errno);
    // A folder opens like a file but fails on reading, with this code.
    if (S_ISDIR(status.st_mode)) raiseFileError(EISDIR);
    if (!S_ISREG(status.st_mode)) throw EngineError("Каталог \"" + name_ + "\" не является обычным файлом");
    if (status.st_size > static_cast<off_t>(kMaxCatalogueBytes)) refuseAsTooLarge();
}

bool CatalogueFile::refill() {
    ssize_t count = 0;
    do {
        count = ::read(descriptor_.number, buffer_.data(), buffer_.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0) raiseFileError(errno);
    next_ = 0;
    filled_ = static_cast<size_t>(count);
    // The size checked on opening may grow while the file is read.
    bytesRead_ += filled_;
    if (bytesRead_ > kMaxCatalogueBytes) refuseAsTooLarge();
    if (filled_ == 0) ended_ = true;
    return filled_ != 0;
}

void CatalogueFile::refuseAsTooLarge() const {
    throw EngineError("Каталог \"" + name_ + "\" слишком велик: допустимо не более " +
                      std::to_string(kMaxCatalogueBytes) + " байт");
}

}  // namespace cablesel
