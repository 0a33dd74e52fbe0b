#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cablesel {

// The example catalogue shipped with the program (data/) whose bytes have
// this SHA-256 (64 lower-case hexadecimal digits): its file name; none for
// a catalogue of the user's own. The list is made from data/ by the build.
std::optional<std::string> shippedCatalogueName(std::string_view sha256);

}  // namespace cablesel
