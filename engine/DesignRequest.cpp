/*
 * Turns the input texts into a request and fills in the values that follow from them: installation
 * sag, reduced height and fibre group. Both ways of making a request share the same two formulas,
 * so a changed sag gives what parsing that sag would give.
 */
#include "engine/DesignRequest.h"

#include "engine/CheckedArithmetic.h"
#include "engine/NumberText.h"

namespace cablesel {
namespace {

// The two quantities derived from the sag, each written once: parsing derives
// them between its conversions, withSagPercent anew.
double installationSagOf(double span, double sagPercent) { return (Ext(span) * sagPercent / 100).stored(); }

// Two thirds of the sag are taken off the suspension height: 15 m with a sag of 0.5 m gives about
// 14.67 m.
double reducedHeightOf(double suspensionHeight, double installationSag) {
    return (Ext(suspensionHeight) - Ext(2.0L) / 3 * installationSag).stored();
}

}  // namespace

DesignRequest parseDesignRequest(const InputTexts& texts, std::string_view decimalSeparator) {
    DesignRequest request;
    request.icingRegion = parseIntegerText(texts.icingRegion);
    request.fibreCount = parseIntegerText(texts.fibreCount);
    request.windRegion = parseIntegerText(texts.windRegion);
    request.span = parseRealText(texts.span, decimalSeparator);
    request.sagPercent = parseRealText(texts.sagPercent, decimalSeparator);
    // Derived before the suspension height is converted, so an overflow here is reported ahead of
    // a bad height text.
    request.installationSag = installationSagOf(request.span, request.sagPercent);
    request.suspensionHeight = parseRealText(texts.suspensionHeight, decimalSeparator);
    request.reducedHeight = reducedHeightOf(request.suspensionHeight, request.installationSag);
    request.terrain = terrainFromText(texts.terrain);
    request.cableType = cableTypeFromText(texts.cableType);
    request.fibreGroup = fibreGroupOf(request.cableType, request.fibreCount);
    return request;
}

// The fibre group and the other inputs are copied as they are, since none depends on the sag.
DesignRequest withSagPercent(const DesignRequest& request, double sagPercent) {
    DesignRequest changed = request;
    changed.sagPercent = sagPercent;
    changed.installationSag = installationSagOf(changed.span, sagPercent);
    changed.reducedHeight = reducedHeightOf(changed.suspensionHeight, changed.installationSag);
    return changed;
}

}  // namespace cablesel
