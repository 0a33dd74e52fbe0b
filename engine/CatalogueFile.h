#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>

#include "engine/BoundedFile.h"

namespace cablesel {

inline constexpr const char* kFileNotFoundText = "File not found";
inline constexpr const char* kFileAccessDeniedText = "File access denied";
inline constexpr const char* kInvalidNumericInputText = "Invalid numeric input";

// A full catalogue is a few KiB. Anything much larger is not a catalogue,
// and reading it would only keep the calculation busy.
inline constexpr std::size_t kMaxCatalogueBytes = std::size_t{1024} * 1024;

// A catalogue file opened for reading only, seen as a stream of single-byte
// characters that ends at the physical end or at the first Ctrl-Z. Closed
// when it goes out of scope, whatever ended the reading.
class CatalogueFile {
public:
    // Raises "File not found", "File access denied" or "I/O error <code>"
    // (a folder gives the code of EISDIR), and refuses what is not a regular
    // file or holds more than kMaxCatalogueBytes.
    explicit CatalogueFile(const std::filesystem::path& path);

    // The next character (0 to 255) without taking it, or kEndOfData.
    // Inline over a block of the file: the loader asks for every character.
    int peek() {
        if (ended_ || (next_ == filled_ && !refill())) return kEndOfData;
        const unsigned char c = buffer_[next_];
        if (c == kCtrlZ) {
            ended_ = true;
            return kEndOfData;
        }
        return c;
    }
    // Takes the character that peek() returned.
    void advance() { ++next_; }
    bool atEnd() { return peek() == kEndOfData; }

    static constexpr int kEndOfData = -1;

private:
    static constexpr unsigned char kCtrlZ = 26;
    // Reads the next block; false (and ended) at the end of the file.
    bool refill();
    [[noreturn]] void refuse(FileFault fault, int code) const;

    std::string name_;  // the bare file name, as messages name it
    BoundedFile file_;
    std::array<unsigned char, 4096> buffer_;
    size_t next_ = 0;
    size_t filled_ = 0;
    bool ended_ = false;
};

}  // namespace cablesel
