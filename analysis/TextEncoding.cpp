#include "analysis/TextEncoding.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include <iconv.h>

#include "engine/EngineError.h"

namespace cablesel {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr char kDelete = 0x7F;

// Line of each byte, 1 from the start; a CR LF pair is one line end.
class LineCounter {
public:
    explicit LineCounter(std::string_view bytes) : bytes_(bytes) {}

    int lineAt(std::size_t offset) {
        for (; scanned_ < offset; ++scanned_) {
            const char c = bytes_[scanned_];
            if (c == '\n' || (c == '\r' && (scanned_ + 1 == bytes_.size() || bytes_[scanned_ + 1] != '\n'))) ++line_;
        }
        return line_;
    }

private:
    std::string_view bytes_;
    std::size_t scanned_ = 0;
    int line_ = 1;
};

[[noreturn]] void refuseAsNotText(int line, const std::string& what) {
    throw EngineError("Файл не является текстом: в строке " + std::to_string(line) + " " + what);
}

// NUL bytes, control characters and overlong lines, before any decoding:
// both encodings keep the bytes below 0x80 as they are.
void checkPlainText(std::string_view bytes, std::size_t maxLineBytes) {
    LineCounter lines(bytes);
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        const bool end = i == bytes.size();
        const char c = end ? '\n' : bytes[i];
        if (c == '\n' || c == '\r') {
            if (i - lineStart > maxLineBytes)
                throw EngineError("Строка " + std::to_string(lines.lineAt(lineStart)) + " длиннее " +
                                  std::to_string(maxLineBytes) + " байт");
            lineStart = i + 1;
            continue;
        }
        if (c == '\0') refuseAsNotText(lines.lineAt(i), "нулевой байт");
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == kDelete) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
            refuseAsNotText(lines.lineAt(i), std::string("управляющий символ ") + code);
        }
    }
}

class Converter {
public:
    Converter(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {
        // iconv_open's failure value.
        if (descriptor_ == reinterpret_cast<iconv_t>(-1))  // NOLINT(performance-no-int-to-ptr)
            throw EngineError(std::string("Нет перекодировки из ") + from + " в " + to);
    }
    ~Converter() { iconv_close(descriptor_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The converted text, or the offset of the first byte that does not
    // convert (an incomplete sequence at the end included).
    struct Result {
        std::string text;
        std::size_t failedAt = std::string_view::npos;
    };

    Result convert(std::string_view bytes) {
        Result result;
        // UTF-8 takes at most three bytes for a character of either encoding.
        result.text.resize(bytes.size() * 3);
        char* in = const_cast<char*>(bytes.data());
        std::size_t inLeft = bytes.size();
        char* out = result.text.data();
        std::size_t outLeft = result.text.size();
        if (iconv(descriptor_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
            if (errno != EILSEQ && errno != EINVAL) throw EngineError("Ошибка перекодировки " + std::to_string(errno));
            result.failedAt = static_cast<std::size_t>(in - bytes.data());
        }
        result.text.resize(result.text.size() - outLeft);
        return result;
    }

private:
    iconv_t descriptor_;
};

}  // namespace

std::string_view textEncodingName(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::utf8: return "UTF-8";
        case TextEncoding::windows1251: return "Windows-1251";
    }
    return {};
}

DecodedText decodeText(std::string_view bytes, std::size_t maxLineBytes) {
    checkPlainText(bytes, maxLineBytes);
    const bool marked = bytes.starts_with(kUtf8ByteOrderMark);
    const std::string_view body = marked ? bytes.substr(kUtf8ByteOrderMark.size()) : bytes;

    Converter::Result utf8 = Converter("UTF-8", "UTF-8").convert(body);
    if (utf8.failedAt == std::string_view::npos) return {std::move(utf8.text), TextEncoding::utf8};
    // With a byte-order mark the file says it is UTF-8; without one, Cyrillic
    // letters in Windows-1251 are never valid UTF-8, so the fault that counts
    // is the one Windows-1251 meets.
    std::size_t failedAt = utf8.failedAt;
    if (!marked) {
        Converter::Result cyrillic = Converter("UTF-8", "WINDOWS-1251").convert(body);
        if (cyrillic.failedAt == std::string_view::npos) return {std::move(cyrillic.text), TextEncoding::windows1251};
        failedAt = cyrillic.failedAt;
    }
    refuseAsNotText(LineCounter(body).lineAt(failedAt), "байты ни в UTF-8, ни в Windows-1251");
}

}  // namespace cablesel
