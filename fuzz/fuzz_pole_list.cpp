// Arbitrary bytes as a pole list file; a list that reads is checked and, when
// short, calculated as a route against the shipped catalogues.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "analysis/PoleList.h"
#include "analysis/Route.h"
#include "engine/EngineError.h"

using namespace cablesel;

namespace {

// Enough for several sections; a longer list only repeats the work.
constexpr std::size_t kMaxPolesCalculated = 40;

void checkRoute(const PoleList& list) {
    CalculationOptions options;
    options.catalogueDirectory = CABLESEL_SHIPPED_DATA_DIR;
    RouteParameters parameters;
    parameters.clearance = 7;
    const Route route = computeRoute(list, InputTexts{}, options, parameters);
    std::size_t spans = 0;
    for (const RouteSection& section : route.sections) {
        if (section.firstPole >= section.lastPole) std::abort();
        if (!section.error && section.spans.size() != section.spanCount()) std::abort();
        if (!section.error && !(section.rulingSpan > 0 && section.rulingSpan <= section.largestSpan)) std::abort();
        spans += section.spanCount();
    }
    if (spans + 1 != list.poles.size()) std::abort();
    if (route.governing && !route.sectionsWithoutCable.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PoleList list;
    try {
        list = parsePoleList(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const EngineError&) {
        return 0;
    }
    // What the reader hands over makes a line.
    try {
        checkPoleList(list);
    } catch (const EngineError&) {
        std::abort();
    }
    if (!list.poles.front().anchor || !list.poles.back().anchor) std::abort();
    for (const Pole& pole : list.poles)
        if (!std::isfinite(pole.height) || !std::isfinite(pole.groundRise)) std::abort();

    if (list.poles.size() > kMaxPolesCalculated) return 0;
    try {
        checkRoute(list);
    } catch (const EngineError&) {
        // The catalogue is complete and the texts are the window's defaults:
        // only a section may fail, and it keeps its fault.
        std::abort();
    }
    return 0;
}
