#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

namespace cablesel {

// A regular file opened for reading, closed when it goes out of scope.
// Opening never blocks: a FIFO or a device is refused, not waited for.
// Errors are DesignFileError texts that name the file by the noun given
// ("файл", "каталог") and its bare name.
class ReadOnlyFile {
public:
    ReadOnlyFile(const std::filesystem::path& path, std::string noun);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Up to buffer.size() bytes; 0 at the end of the file.
    std::size_t read(std::span<char> buffer);
    // The size when it was opened, in bytes.
    std::size_t size() const { return size_; }
    // <noun> "<name>", as messages name the file.
    std::string describe() const;

private:
    int descriptor_ = -1;
    std::string noun_;
    std::string name_;
    std::size_t size_ = 0;
};

}  // namespace cablesel
