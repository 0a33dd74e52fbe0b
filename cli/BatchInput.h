#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace cablesel::cli {

// A read of the batch input that failed; its text is that of the errno value.
class InputError : public std::runtime_error {
public:
    explicit InputError(int code);
};

// The lines of a batch, read from a file descriptor in blocks. A line ends
// with LF or CR LF; the last one may lack its line end. One UTF-8 byte-order
// mark at the very start is skipped (spreadsheet programs write one). A
// line longer than kMaxBatchLineBytes is not kept: it is read to its end
// and reported as too long, so memory stays the same whatever the input.
// A line still without its end after kMaxSkippedLineBytes is the last one
// read: an endless input (a device, a runaway pipe) would never give it.
class BatchInput {
public:
    static constexpr std::size_t kMaxBatchLineBytes = std::size_t{64} * 1024;
    static constexpr std::size_t kMaxSkippedLineMebibytes = 64;
    static constexpr std::size_t kMaxSkippedLineBytes = kMaxSkippedLineMebibytes * 1024 * 1024;

    struct Line {
        std::string_view text;  // valid until the next call of next()
        bool tooLong = false;   // then text is empty
        bool endless = false;   // too long and without its end: nothing is read after it
    };

    explicit BatchInput(int descriptor);

    // The next line, none at the end of the input; raises InputError.
    std::optional<Line> next();

private:
    bool refill();

    int descriptor_;
    std::vector<char> block_;
    std::size_t next_ = 0;
    std::size_t filled_ = 0;
    bool ended_ = false;
    bool first_ = true;
    bool stopped_ = false;
    std::string line_;
};

}  // namespace cablesel::cli
