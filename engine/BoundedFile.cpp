/*
 * Reads a regular file under a byte limit that is checked twice: against the size at opening and
 * against the running total of bytes read. Faults go through refuse to the owner's callback, which
 * has to throw, so code after a refusal relies on the check having passed.
 */
#include "engine/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace cablesel {

BoundedFile::BoundedFile(const std::filesystem::path& path, std::size_t maxBytes, Refusal refusal)
    : maxBytes_(maxBytes), refuse_(std::move(refusal)) {
    descriptor_.number = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor_.number < 0) refuse(FileFault::cannotOpen, errno);
    struct stat status {};
    if (::fstat(descriptor_.number, &status) != 0) refuse(FileFault::cannotRead, errno);
    if (S_ISDIR(status.st_mode)) refuse(FileFault::directory, EISDIR);
    if (!S_ISREG(status.st_mode)) refuse(FileFault::notRegular, 0);
    size_ = static_cast<std::size_t>(status.st_size);
    if (size_ > maxBytes_) refuse(FileFault::tooLarge, 0);
}

BoundedFile::Descriptor::~Descriptor() {
    if (number >= 0) ::close(number);
}

std::size_t BoundedFile::read(std::span<char> buffer) {
    ssize_t count = 0;
    do {
        count = ::read(descriptor_.number, buffer.data(), buffer.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0) refuse(FileFault::cannotRead, errno);
    bytesRead_ += static_cast<std::size_t>(count);
    // With a limit of 1000, a total of 1000 passes and 1001 is refused.
    if (bytesRead_ > maxBytes_) refuse(FileFault::tooLarge, 0);
    return static_cast<std::size_t>(count);
}

std::string BoundedFile::readAll() {
    std::string bytes(size_, '\0');
    std::size_t filled = 0;
    // A full buffer must grow before the next read, because an empty span would return 0 and look
    // like the end. With size 100 and limit 1000 it grows from 100 to min(4296, 1001) = 1001. The
    // max keeps the limit when adding one would wrap to 0.
    for (;;) {
        // Room for one byte more than the limit shows a file that grew.
        if (filled == bytes.size()) bytes.resize(std::min(bytes.size() * 2 + 4096, std::max(maxBytes_, maxBytes_ + 1)));
        const std::size_t count = read(std::span(bytes).subspan(filled));
        if (count == 0) break;
        filled += count;
    }
    bytes.resize(filled);
    return bytes;
}

void BoundedFile::refuse(FileFault fault, int code) const {
    refuse_(fault, code);
    // Keeps the noreturn promise if the callback returns.
    throw std::logic_error("a file refusal must raise");
}

}  // namespace cablesel
