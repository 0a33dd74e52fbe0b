#include "design/MessageText.h"

namespace cablesel {

std::string messageText(std::string_view text, std::size_t maxBytes) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A UTF-8 character starts at any byte but a continuation byte.
        if (i >= maxBytes && (byte & 0xC0) != 0x80) return shown + "…";
        shown += byte < 0x20 || byte == 0x7F ? ' ' : static_cast<char>(byte);
    }
    return shown;
}

}  // namespace cablesel
