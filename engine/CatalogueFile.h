#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/BoundedFile.h"
#include "engine/NumberText.h"
#include "engine/ShortDecimal.h"

namespace cablesel {

inline constexpr const char* kFileNotFoundText = "File not found";
inline constexpr const char* kFileAccessDeniedText = "File access denied";
inline constexpr const char* kInvalidNumericInputText = "Invalid numeric input";

// A full catalogue is a few KiB. Anything much larger is not a catalogue,
// and reading it would only keep the calculation busy.
inline constexpr std::size_t kMaxCatalogueBytes = std::size_t{1024} * 1024;

// A catalogue file opened for reading only, seen as a stream of single-byte
// characters that ends at the physical end or at the first Ctrl-Z. It is read
// a block at a time, and only when the reader needs a character past the
// block: the rows past the table's capacity are neither read nor refused.
// Closed when it goes out of scope, whatever ended the reading.
class CatalogueFile {
public:
    // Raises "File not found", "File access denied" or "I/O error <code>"
    // (a folder gives the code of EISDIR), and refuses what is not a regular
    // file or holds more than kMaxCatalogueBytes.
    explicit CatalogueFile(const std::filesystem::path& path);

    // The characters read and not yet taken, [next(), end()): the rest of the
    // block read last, cut at the first Ctrl-Z. Valid until the next read.
    // The reader scans them directly: the loader passes every character.
    // *end() is a byte of 0 to 32, so a scan for a value's end stops there.
    const char* next() const { return next_; }
    const char* end() const { return end_; }
    // Takes the characters before `to`, which lies in [next(), end()].
    void takeTo(const char* to) { next_ = to; }
    // Reads the next block once every character read has been taken; false
    // at the end of the data.
    bool more() { return next_ != end_ || (!ended_ && refill()); }

    // The next character (0 to 255) without taking it, or kEndOfData.
    int peek() { return more() ? static_cast<unsigned char>(*next_) : kEndOfData; }
    // Takes the character that peek() returned.
    void advance() { ++next_; }
    bool atEnd() { return !more(); }

    static constexpr int kEndOfData = -1;

private:
    static constexpr char kCtrlZ = 26;
    // Reads the next block; false (and ended) at the end of the data.
    bool refill();
    [[noreturn]] void refuse(FileFault fault, int code) const;

    std::string name_;  // the bare file name, as messages name it
    BoundedFile file_;
    static constexpr std::size_t kBlockBytes = 4096;
    std::array<char, kBlockBytes + 1> buffer_;  // a block and the byte after its end
    const char* next_ = nullptr;
    const char* end_ = nullptr;
    bool ended_ = false;
};

inline constexpr std::size_t kMaxCatalogueValueLength = 64;

inline bool isCatalogueSeparator(int c) { return c >= 0 && c <= 32; }
inline bool isCatalogueSeparatorByte(char c) { return static_cast<unsigned char>(c) <= 32; }

// Called for each line end the reading passes; the calculation counts none.
struct IgnoreLineEnds {
    void operator()() const {}
};

// Skips the separators before the next value, line ends included; false at
// the end of the data.
template <typename OnLineEnd>
[[gnu::always_inline]] inline bool skipCatalogueSeparators(CatalogueFile& file, OnLineEnd onLineEnd) {
    for (;;) {
        const char* p = file.next();
        const char* const end = file.end();
        for (; p != end && isCatalogueSeparatorByte(*p); ++p)
            if (*p == '\n') onLineEnd();
        file.takeTo(p);
        if (p != end) return true;
        if (!file.more()) return false;
    }
}

// The next value's text: separators (line ends included) skipped, then at
// most 64 characters; empty at the end of the data. The text lives in the
// given space or in the file's block until the file is read on.
template <typename OnLineEnd = IgnoreLineEnds>
std::string_view readCatalogueValueText(CatalogueFile& file, std::array<char, kMaxCatalogueValueLength>& space,
                                        OnLineEnd onLineEnd = {}) {
    if (!skipCatalogueSeparators(file, onLineEnd)) return {};
    // Nearly always the value ends within the block and is seen in place.
    const char* const first = file.next();
    const char* const end = file.end();
    const std::size_t room = static_cast<std::size_t>(end - first);
    const char* const limit = first + (room < space.size() ? room : space.size());
    const char* p = first;
    while (p != limit && !isCatalogueSeparatorByte(*p)) ++p;
    file.takeTo(p);
    std::size_t length = static_cast<std::size_t>(p - first);
    if (p != end) return {first, length};
    // It runs to the block's end: kept before the next block overwrites it.
    std::memcpy(space.data(), first, length);
    for (int c = file.peek(); c != CatalogueFile::kEndOfData && !isCatalogueSeparator(c) && length < space.size();
         c = file.peek()) {
        space[length++] = static_cast<char>(c);
        file.advance();
    }
    return {space.data(), length};
}

// Skips to just past the line end, or to the end of the data. The values
// passed over are counted by the callback, which gets each value's text.
template <typename OnValue>
void skipRestOfCatalogueLine(CatalogueFile& file, OnValue onValue) {
    bool inValue = false;
    for (int c = file.peek(); c != CatalogueFile::kEndOfData; c = file.peek()) {
        file.advance();
        if (c == '\n') return;
        const bool separator = isCatalogueSeparator(c);
        if (!separator && !inValue) onValue();
        inValue = !separator;
    }
}

inline void skipRestOfCatalogueLine(CatalogueFile& file) {
    do {
        const char* const next = file.next();
        const auto* lineEnd =
            static_cast<const char*>(std::memchr(next, '\n', static_cast<std::size_t>(file.end() - next)));
        if (lineEnd) {
            file.takeTo(lineEnd + 1);
            return;
        }
        file.takeTo(file.end());
    } while (file.more());
}

// The files write "." whatever the user's regional settings. Short numbers,
// nearly all of a file, are read inline; the rest by the general reader.
// False for a text that is not a number; raises "Floating point overflow".
inline bool readCatalogueValue(std::string_view text, double& value) {
    return readShortDecimal(text, '.', value) || parseStoredDecimal(text, ".", value);
}

enum class CatalogueValue { missing, number, notANumber };

// A short decimal cannot reach the length that splits a value.
static_assert(kMaxExactDigits + kMaxQuickExponentDigits + 4 < kMaxCatalogueValueLength);

// The next value as readCatalogueValueText and then readCatalogueValue read
// it (missing at the end of the data), the number in the value if it is one.
// A short decimal that ends within the block, nearly every value, is read in
// place in one pass; the rest through its text.
[[gnu::noinline]] inline CatalogueValue readCatalogueNumberText(CatalogueFile& file,
                                                                std::array<char, kMaxCatalogueValueLength>& space,
                                                                double& value) {
    return readCatalogueValue(readCatalogueValueText(file, space), value) ? CatalogueValue::number
                                                                          : CatalogueValue::notANumber;
}

[[gnu::always_inline]] inline CatalogueValue readCatalogueNumber(CatalogueFile& file,
                                                                 std::array<char, kMaxCatalogueValueLength>& space,
                                                                 double& value) {
    if (!skipCatalogueSeparators(file, IgnoreLineEnds{})) return CatalogueValue::missing;
    double quick;
    const char* const quickEnd = readShortDecimalBeforeSeparator(file.next(), quick);
    if (quickEnd && quickEnd != file.end()) [[likely]] {
        file.takeTo(quickEnd);
        value = quick;
        return CatalogueValue::number;
    }
    return readCatalogueNumberText(file, space, value);
}

}  // namespace cablesel
