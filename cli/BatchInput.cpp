#include "cli/BatchInput.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace cablesel::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;

}  // namespace

InputError::InputError(int code) : std::runtime_error(std::strerror(code)) {}

BatchInput::BatchInput(int descriptor) : descriptor_(descriptor), block_(kBlockBytes) {
    // Room for the longest line kept, its CR and the mark before it.
    line_.reserve(kMaxBatchLineBytes + 1 + kByteOrderMark.size());
}

bool BatchInput::refill() {
    ssize_t count = 0;
    do {
        count = ::read(descriptor_, block_.data(), block_.size());
    } while (count < 0 && errno == EINTR);
    if (count < 0) throw InputError(errno);
    next_ = 0;
    filled_ = static_cast<std::size_t>(count);
    ended_ = filled_ == 0;
    return !ended_;
}

std::optional<BatchInput::Line> BatchInput::next() {
    if (stopped_) return std::nullopt;
    line_.clear();
    std::size_t lineBytes = 0;
    const std::size_t keep = line_.capacity();
    bool overflow = false;
    bool anything = false;
    for (;;) {
        if (next_ == filled_ && (ended_ || !refill())) {
            if (!anything) return std::nullopt;
            break;  // the last line, without a line end
        }
        anything = true;
        const char* start = block_.data() + next_;
        const char* end = block_.data() + filled_;
        const char* lineEnd = std::find(start, end, '\n');
        const auto length = static_cast<std::size_t>(lineEnd - start);
        if (!overflow && line_.size() + length <= keep) {
            line_.append(start, length);
        } else {
            overflow = true;  // the rest of this line is read, not kept
        }
        next_ += length;
        lineBytes += length;
        // Past the bound the line has not ended, wherever its end may come.
        if (lineBytes > kMaxSkippedLineBytes) {
            stopped_ = true;
            return Line{{}, true, true};
        }
        if (lineEnd != end) {
            ++next_;
            break;
        }
    }

    std::string_view text = line_;
    if (first_ && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    first_ = false;
    if (!overflow && text.ends_with('\r')) text.remove_suffix(1);  // CR LF line ends
    if (overflow || text.size() > kMaxBatchLineBytes) return Line{{}, true};
    return Line{text, false};
}

}  // namespace cablesel::cli
