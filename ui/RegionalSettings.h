#pragma once

#include <string>

namespace cablesel::ui {

// The decimal separator of the user's regional settings, read anew at every
// call (the settings may change while the program runs). One that numbers
// cannot use (the command line refuses the same ones) gives way to ".".
std::string userDecimalSeparator();

}  // namespace cablesel::ui
