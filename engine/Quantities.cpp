#include "engine/Quantities.h"

#include <algorithm>
#include <cctype>

#include "engine/NumberText.h"

namespace cablesel {
namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t characters(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) count += isContinuationByte(c) ? 0 : 1;
    return count;
}

// A word of one or two letters, such as "у" or "в".
bool isPreposition(std::string_view word) {
    constexpr std::size_t kLongestPreposition = 2;
    if (word.empty() || characters(word) > kLongestPreposition) return false;
    return std::all_of(word.begin(), word.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x80 || std::isalpha(byte) != 0;
    });
}

}  // namespace

std::string quantityHeader(const Quantity& quantity) {
    std::string header(quantity.name);
    if (!quantity.unit.empty()) header.append(", ").append(quantity.unit);
    return header;
}

std::string quantityHeader(const Quantity& quantity, std::string_view of) {
    std::string header(quantity.name);
    header.append(" ").append(of);
    if (!quantity.unit.empty()) header.append(", ").append(quantity.unit);
    return header;
}

std::string waveReturnTimeName(int returns) {
    // The count after the first word of the name.
    const std::string_view name = quantities::waveReturnTime.name;
    const std::size_t blank = name.find(' ');
    return std::string(name.substr(0, blank)) + ' ' + std::to_string(returns) + std::string(name.substr(blank));
}

std::string waveReturnTimeHeader(int returns) {
    return waveReturnTimeName(returns) + ", " + std::string(quantities::waveReturnTime.unit);
}

std::string quantityText(const Quantity& quantity, double value, std::string_view decimalSeparator) {
    return quantity.decimals == kAsGiven ? formatGeneral(value, decimalSeparator)
                                         : formatCutFixed(value, quantity.decimals, decimalSeparator);
}

std::vector<std::string> wrappedHeader(std::string_view text, std::size_t width) {
    // The words, a preposition ("у", "в") bound to the word after it and a
    // dash to the words on both sides: a line neither ends in a preposition
    // nor starts with a dash ("А1 — 2").
    constexpr std::string_view kDash = "—";
    std::vector<std::string> words;
    if (text.empty()) return words;
    bool bindNext = false;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        const bool dash = word == kDash;
        if ((bindNext || dash) && !words.empty())
            words.back().append(" ").append(word);
        else
            words.emplace_back(word);
        bindNext = (dash || isPreposition(word)) && end < text.size();
        start = end + 1;
    }
    std::vector<std::string> lines;
    for (const std::string& word : words) {
        if (!lines.empty() && characters(lines.back()) + 1 + characters(word) <= width)
            lines.back().append(" ").append(word);
        else
            lines.push_back(word);
    }
    return lines;
}

}  // namespace cablesel
