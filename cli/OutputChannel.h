#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace cablesel::cli {

// A write that did not reach its file; its text is that of the errno value.
class OutputError : public std::runtime_error {
public:
    explicit OutputError(int code);
};

// Output written straight to a file descriptor, without a buffer of its
// own: each write has reached the file (or failed) when it returns, so that
// a batch is flushed line by line and no failure goes unseen.
class OutputChannel {
public:
    explicit OutputChannel(int descriptor) : descriptor_(descriptor) {}

    // Writes the whole text; raises OutputError at the first failed write.
    void write(std::string_view text);

private:
    int descriptor_;
};

}  // namespace cablesel::cli
