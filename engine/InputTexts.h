#pragma once

#include <string>

#include "engine/CalculationMethod.h"

namespace cablesel {

// The eight texts of the window's input controls, unparsed (UTF-8), and the
// method with its own inputs, already converted.
struct InputTexts {
    std::string span = "50";                     // Edit1
    std::string sagPercent = "1";                // Edit2
    std::string windRegion = "2";                // ComboBox3
    std::string icingRegion = "2";               // ComboBox2
    std::string cableType = "ZV-1";              // ComboBox4
    std::string fibreCount = "16";               // Edit3
    std::string terrain = "открытая местность";  // ComboBox1
    std::string suspensionHeight = "15";         // Edit18
    MethodInputs method;
};

}  // namespace cablesel
