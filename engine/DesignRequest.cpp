#include "engine/DesignRequest.h"

#include <array>
#include <string>
#include <utility>

#include "engine/CheckedArithmetic.h"
#include "engine/NumberText.h"

namespace cablesel {
namespace {

constexpr std::array<std::pair<std::string_view, CableType>, 4> kCableTypeTexts = {{
    {"ZV-1", CableType::zv1},
    {"ZV-2", CableType::zv2},
    {"QR-1", CableType::qr1},
    {"QR-2", CableType::qr2},
}};

constexpr std::array<std::pair<std::string_view, TerrainKind>, 3> kTerrainTexts = {{
    {"открытая местность", TerrainKind::open},
    {"с препятствиями ниже опор", TerrainKind::obstaclesBelowPoles},
    {"с препятствиями выше опор", TerrainKind::obstaclesAbovePoles},
}};

// Fibre groups: upper bound of the count (inclusive) and the group; the
// first row takes every count at or below its bound.
struct FibreGroupRow {
    double upTo;
    FibreGroup group;
};
constexpr std::array<FibreGroupRow, 6> kQrFibreGroups = {{{16, 0}, {32, 1}, {48, 2}, {72, 3}, {96, 4}, {144, 5}}};
constexpr std::array<FibreGroupRow, 5> kZvFibreGroups = {{{36, 1}, {48, 2}, {72, 3}, {96, 4}, {144, 5}}};

// The two quantities derived from the sag, each written once: parsing derives
// them between its conversions, withSagPercent anew.
double installationSagOf(double span, double sagPercent) { return (Ext(span) * sagPercent / 100).stored(); }

double reducedHeightOf(double suspensionHeight, double installationSag) {
    return (Ext(suspensionHeight) - Ext(2.0L) / 3 * installationSag).stored();
}

template <size_t N>
FibreGroup lookUpFibreGroup(const std::array<FibreGroupRow, N>& table, double fibreCount) {
    for (const FibreGroupRow& row : table)
        if (fibreCount <= row.upTo) return row.group;
    return 0;
}

}  // namespace

CableType cableTypeFromText(std::string_view text) {
    CableType type = CableType::zv1;
    for (const auto& [designation, code] : kCableTypeTexts)
        if (text == designation) type = code;
    return type;
}

TerrainKind terrainFromText(std::string_view text) {
    TerrainKind terrain = TerrainKind::unlisted;
    for (const auto& [caption, code] : kTerrainTexts)
        if (text == caption) terrain = code;
    return terrain;
}

FibreGroup fibreGroupOf(CableType type, double fibreCount) {
    return isQrFamily(type) ? lookUpFibreGroup(kQrFibreGroups, fibreCount)
                            : lookUpFibreGroup(kZvFibreGroups, fibreCount);
}

DesignRequest parseDesignRequest(const InputTexts& texts, std::string_view decimalSeparator) {
    DesignRequest request;
    request.icingRegion = parseIntegerText(texts.icingRegion);
    request.fibreCount = parseIntegerText(texts.fibreCount);
    request.windRegion = parseIntegerText(texts.windRegion);
    request.span = parseRealText(texts.span, decimalSeparator);
    request.sagPercent = parseRealText(texts.sagPercent, decimalSeparator);
    request.installationSag = installationSagOf(request.span, request.sagPercent);
    request.suspensionHeight = parseRealText(texts.suspensionHeight, decimalSeparator);
    request.reducedHeight = reducedHeightOf(request.suspensionHeight, request.installationSag);
    request.terrain = terrainFromText(texts.terrain);
    request.cableType = cableTypeFromText(texts.cableType);
    request.fibreGroup = fibreGroupOf(request.cableType, request.fibreCount);
    return request;
}

DesignRequest withSagPercent(const DesignRequest& request, double sagPercent) {
    DesignRequest changed = request;
    changed.sagPercent = sagPercent;
    changed.installationSag = installationSagOf(changed.span, sagPercent);
    changed.reducedHeight = reducedHeightOf(changed.suspensionHeight, changed.installationSag);
    return changed;
}

void checkDesignLimits(const DesignRequest& request) {
    if (request.fibreCount > kMaxFibreCount)
        throw EngineError("Число волокон должно быть не больше " + formatGeneral(kMaxFibreCount, "."));
    if (request.reducedHeight > kMaxReducedHeight)
        throw EngineError("Приведённая высота подвеса должна быть не больше " + formatGeneral(kMaxReducedHeight, ".") +
                          " м");
}

}  // namespace cablesel
