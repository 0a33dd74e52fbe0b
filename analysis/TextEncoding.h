#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cablesel {

// How a text file from a spreadsheet came: UTF-8 (with or without a
// byte-order mark) or the Cyrillic code page of older Windows programs.
enum class TextEncoding { utf8, windows1251 };

std::string_view textEncodingName(TextEncoding encoding);  // "UTF-8", "Windows-1251"

struct DecodedText {
    std::string text;  // UTF-8, without a byte-order mark
    TextEncoding encoding = TextEncoding::utf8;
};

// The bytes as UTF-8 text: UTF-8 when they are valid UTF-8, otherwise
// Windows-1251 converted. Raises EngineError, naming the line, for what is
// not text: a NUL byte, a control character other than TAB, CR and LF, bytes
// that are neither encoding, or a line longer than maxLineBytes (line end not
// counted). A line ends with LF, CR LF or CR.
DecodedText decodeText(std::string_view bytes, std::size_t maxLineBytes);

}  // namespace cablesel
