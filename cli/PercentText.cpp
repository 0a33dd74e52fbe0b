#include "cli/PercentText.h"

#include "engine/NumberText.h"

namespace cablesel::cli {

std::string formatCutPercent(double value, std::string_view decimalSeparator) {
    // Cut to hundredths, then the hundredths cut off: the same digits as a
    // cut to tenths.
    std::string text = formatCutValue(value, ".");
    if (text.find_first_not_of("-0123456789.") != std::string::npos) return formatCutValue(value, decimalSeparator);
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        text += ".0";
    else
        text.resize(point + 2);
    if (text == "-0.0") text = "0.0";  // a small negative cut to nothing
    return text.replace(text.find('.'), 1, decimalSeparator);
}

}  // namespace cablesel::cli
