/*
 * Writes text to a POSIX file descriptor, looping until the last byte is taken.
 */
#include "cli/OutputChannel.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cablesel::cli {

OutputError::OutputError(int code) : std::runtime_error(std::strerror(code)) {}

void OutputChannel::write(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor_, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throw OutputError(errno);
        }
        // Nothing written and no error: give up rather than spin.
        if (written == 0) throw OutputError(EIO);
        // A write may take only part of the text: if 4 of 10 bytes went out, the next pass offers
        // the other 6.
        text.remove_prefix(static_cast<size_t>(written));
    }
}

}  // namespace cablesel::cli
