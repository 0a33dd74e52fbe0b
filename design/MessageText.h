#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cablesel {

// A text taken from a file, fit to be quoted in a message: control
// characters become blanks, and beyond maxBytes it is cut at a character
// boundary and ends in "…". A damaged file may hold anything, and a message
// box shows every byte it is given.
std::string messageText(std::string_view text, std::size_t maxBytes = 200);

}  // namespace cablesel
