#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace cablesel {

// Why a file was not read.
enum class FileFault {
    cannotOpen,  // the open failed; its errno says why (ENOENT, EACCES, ...)
    directory,   // a folder
    notRegular,  // a FIFO, a device, a socket
    tooLarge,    // more bytes than its reader takes
    cannotRead,  // a read failed; its errno says why
};

// A regular file of bounded size, opened for reading only and closed when it
// goes out of scope. Opening never blocks: a FIFO or a device is refused,
// not waited for, and the descriptor never leaks into a started process.
// Every refusal goes to the owner's function, which raises the owner's own
// message: the catalogue, the design file and the pole list each name
// their file in their own words.
class BoundedFile {
public:
    // Called with the fault and its errno (0 where none); must throw.
    using Refusal = std::function<void(FileFault fault, int code)>;

    BoundedFile(const std::filesystem::path& path, std::size_t maxBytes, Refusal refusal);

    // Up to buffer.size() bytes; 0 at the end. The file may grow while it is
    // read: more than maxBytes in all is refused as too large.
    std::size_t read(std::span<char> buffer);
    // The rest of the file.
    std::string readAll();
    // The size when it was opened, in bytes.
    std::size_t size() const { return size_; }

private:
    [[noreturn]] void refuse(FileFault fault, int code) const;

    // Closed also when the constructor raises, as a member is.
    struct Descriptor {
        int number = -1;
        Descriptor() = default;
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;
        ~Descriptor();
    };
    Descriptor descriptor_;
    std::size_t maxBytes_;
    std::size_t size_ = 0;
    std::size_t bytesRead_ = 0;
    Refusal refuse_;
};

}  // namespace cablesel
