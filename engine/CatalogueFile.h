#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

namespace cablesel {

inline constexpr const char* kFileNotFoundText = "File not found";
inline constexpr const char* kFileAccessDeniedText = "File access denied";
inline constexpr const char* kInvalidNumericInputText = "Invalid numeric input";

// A catalogue file opened for reading only, seen as a stream of single-byte
// characters that ends at the physical end or at the first Ctrl-Z. Closed
// when it goes out of scope, whatever ended the reading.
class CatalogueFile {
public:
    // Raises "File not found", "File access denied" or "I/O error <code>".
    explicit CatalogueFile(const std::filesystem::path& path);

    // The next character (0 to 255) without taking it, or kEndOfData.
    int peek();
    void advance() { lookahead_ = kNotRead; }
    bool atEnd() { return peek() == kEndOfData; }

    static constexpr int kEndOfData = -1;

private:
    static constexpr int kNotRead = -2;
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    int lookahead_ = kNotRead;
    bool ended_ = false;
};

}  // namespace cablesel
