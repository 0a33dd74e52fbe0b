#include "engine/DesignRequest.h"

#include <string>

#include "engine/CheckedArithmetic.h"
#include "engine/NumberText.h"

namespace cablesel {

DesignRequest parseDesignRequest(const InputTexts& texts, std::string_view decimalSeparator) {
    DesignRequest request;
    request.icingRegion = parseIntegerText(texts.icingRegion);
    request.fibreCount = parseIntegerText(texts.fibreCount);
    request.windRegion = parseIntegerText(texts.windRegion);
    request.span = parseRealText(texts.span, decimalSeparator);
    request.sagPercent = parseRealText(texts.sagPercent, decimalSeparator);
    request.installationSag = (Ext(request.span) * request.sagPercent / 100).stored();
    request.suspensionHeight = parseRealText(texts.suspensionHeight, decimalSeparator);
    request.reducedHeight = (Ext(request.suspensionHeight) - Ext(2.0L) / 3 * request.installationSag).stored();
    request.terrain = terrainFromText(texts.terrain);
    request.cableType = cableTypeFromText(texts.cableType);
    request.fibreGroup = fibreGroupOf(request.cableType, request.fibreCount);
    return request;
}

void checkDesignLimits(const DesignRequest& request) {
    if (request.fibreCount > kMaxFibreCount)
        throw EngineError("Число волокон должно быть не больше " + std::to_string(kMaxFibreCount));
    if (request.reducedHeight > kMaxReducedHeight)
        throw EngineError("Приведённая высота подвеса должна быть не больше " + formatGeneral(kMaxReducedHeight, ".") +
                          " м");
}

}  // namespace cablesel
