/*
 * Opens a file, checks through the descriptor that it is a regular one, and then hands out its
 * bytes in pieces. Every failure leaves as a DesignFileError built from the noun and bare name
 * stored first.
 */
#include "design/ReadOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "design/DesignFileError.h"
#include "design/FileProblem.h"

namespace cablesel {

ReadOnlyFile::ReadOnlyFile(const std::filesystem::path& path, std::string noun)
    : noun_(std::move(noun)), name_(path.filename().string()) {
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    const auto refuse = [&](const std::string& reason) {
        // A throwing constructor never reaches the destructor, so the descriptor is closed here.
        // The reason was already composed from errno, which close may change.
        if (descriptor_ >= 0) ::close(descriptor_);
        throw DesignFileError("Не удалось открыть " + describe() + ": " + reason);
    };
    if (descriptor_ < 0) refuse(fileProblemText(errno));
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) refuse(fileProblemText(errno));
    if (S_ISDIR(status.st_mode)) refuse(fileProblemText(EISDIR));
    if (!S_ISREG(status.st_mode)) refuse("это не обычный файл");
    size_ = static_cast<std::size_t>(status.st_size);
}

ReadOnlyFile::~ReadOnlyFile() { ::close(descriptor_); }

std::size_t ReadOnlyFile::read(std::span<char> buffer) {
    ssize_t count = 0;
    // A signal that interrupts the call before any byte arrives is no failure, so the read is
    // repeated.
    do {
        count = ::read(descriptor_, buffer.data(), buffer.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0) throw DesignFileError("Не удалось прочитать " + describe() + ": " + fileProblemText(errno));
    return static_cast<std::size_t>(count);
}

std::string ReadOnlyFile::describe() const { return noun_ + " \"" + name_ + "\""; }

}  // namespace cablesel
