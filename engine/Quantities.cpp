#include "engine/Quantities.h"

#include "engine/NumberText.h"

namespace cablesel {
namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t characters(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) count += isContinuationByte(c) ? 0 : 1;
    return count;
}

}  // namespace

std::string quantityHeader(const Quantity& quantity) {
    std::string header(quantity.name);
    if (!quantity.unit.empty()) header.append(", ").append(quantity.unit);
    return header;
}

std::string quantityText(const Quantity& quantity, double value, std::string_view decimalSeparator) {
    return quantity.decimals == kAsGiven ? formatGeneral(value, decimalSeparator)
                                         : formatCutFixed(value, quantity.decimals, decimalSeparator);
}

std::vector<std::string> wrappedHeader(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        if (!lines.empty() && characters(lines.back()) + 1 + characters(word) <= width)
            lines.back().append(" ").append(word);
        else
            lines.emplace_back(word);
        start = end + 1;
    }
    return lines;
}

}  // namespace cablesel
