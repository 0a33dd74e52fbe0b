// Number texts alone: integer and real conversion of any bytes, and the
// display rules of any double under both separators. A formatted value must
// read back as the value it shows; an exact one as the double itself.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/EngineError.h"
#include "engine/NumberText.h"

using namespace cablesel;

namespace {

void requireReadsBack(const std::string& text, std::string_view separator,
                      std::string (*format)(double, std::string_view)) {
    double back = 0;
    try {
        back = parseRealText(text, separator);
    } catch (const EngineError&) {
        std::abort();  // a shown number that does not read back
    }
    if (format(back, separator) != text) std::abort();
}

void checkFormatting(double value, std::string_view separator) {
    if (!std::isfinite(value)) {
        formatGeneral(value, separator);
        formatCutValue(value, separator);
        formatExact(value, separator);
        return;
    }
    const std::string exact = formatExact(value, separator);
    requireReadsBack(exact, separator, formatExact);
    if (parseRealText(exact, separator) != value) std::abort();
    requireReadsBack(formatGeneral(value, separator), separator, formatGeneral);
    const std::string cut = formatCutValue(value, separator);
    requireReadsBack(cut, separator, formatCutValue);
    // The cut never moves away from zero, nor by a hundredth or more.
    const double shown = parseRealText(cut, separator);
    const double rounded = parseRealText(formatGeneral(value, separator), separator);
    if (std::fabs(shown) > std::fabs(rounded)) std::abort();
    if (std::fabs(rounded) < 1e13 && std::fabs(rounded) - std::fabs(shown) >= 0.01) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view separator = (data[0] & 1) ? "," : ".";
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        parseIntegerText(text);
    } catch (const EngineError&) {}
    try {
        const double value = parseRealText(text, separator);
        checkFormatting(value, separator);
    } catch (const EngineError&) {}
    if (size >= 1 + sizeof(double)) {
        double value = 0;
        std::memcpy(&value, data + 1, sizeof value);
        checkFormatting(value, ",");
        checkFormatting(value, ".");
    }
    return 0;
}
