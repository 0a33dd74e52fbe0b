#pragma once

#include <string>
#include <string_view>

namespace cablesel::cli {

// A percent with one decimal, cut toward zero as the window cuts its values
// (so a load short of the limit never shows 100,0): "32,4", "100,0". A
// value shown in exponent notation, or not finite, is shown as the window
// shows it.
std::string formatCutPercent(double value, std::string_view decimalSeparator);

}  // namespace cablesel::cli
