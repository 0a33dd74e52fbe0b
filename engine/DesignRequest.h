#pragma once

#include <cstdint>
#include <string_view>

#include "engine/CableType.h"
#include "engine/FibreGroup.h"
#include "engine/InputTexts.h"
#include "engine/TerrainKind.h"

namespace cablesel {

struct DesignRequest {
    double span = 0;        // m
    double sagPercent = 0;  // % of the span, at +20 °C
    std::int32_t windRegion = 0;
    std::int32_t icingRegion = 0;
    CableType cableType = CableType::zv1;
    std::int32_t fibreCount = 0;
    TerrainKind terrain = TerrainKind::unlisted;
    double suspensionHeight = 0;  // m
    double installationSag = 0;   // m
    double reducedHeight = 0;     // m, height of the reduced centre of gravity
    FibreGroup fibreGroup = 0;
};

// Highest fibre count the catalogues know, and the highest reduced height
// the wind tables cover.
inline constexpr std::int32_t kMaxFibreCount = 144;
inline constexpr double kMaxReducedHeight = 150;

// Converts and classifies the texts in the fixed order of the method; the
// first text that does not convert raises its conversion error.
DesignRequest parseDesignRequest(const InputTexts& texts, std::string_view decimalSeparator);

// The request with another sag, its installation sag and reduced height
// derived anew as parsing derives them. Raises "Floating point overflow"
// where the installation sag does not fit a double.
DesignRequest withSagPercent(const DesignRequest& request, double sagPercent);

}  // namespace cablesel
