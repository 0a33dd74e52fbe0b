/*
 * Refuses a parsed request whose values the calculation cannot use, with a message for the user.
 * The checks run in a fixed order and the first failure throws, so one message appears at a time.
 * The numbers are judged from the request, while the typed texts serve to look up the cable type
 * and to quote what was entered.
 */
#include "engine/DesignChecks.h"

#include <string>
#include <string_view>

#include "engine/ClimateCoefficients.h"
#include "engine/EngineError.h"
#include "engine/NumberText.h"

namespace cablesel {
namespace {

// Longer texts are quoted by their start: a pasted page must not fill the
// message box.
constexpr std::size_t kQuotedCodePoints = 40;

std::string quoted(std::string_view text) {
    std::size_t codePoints = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A UTF-8 continuation byte belongs to the code point before it.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Here i is the first byte of the 41st code point, so the cut never splits a character: of
        // 41 two-byte letters, the first 80 bytes are quoted and the ellipsis added.
        if (codePoints++ == kQuotedCodePoints) return "«" + std::string(text.substr(0, i)) + "…»";
    }
    return "«" + std::string(text) + "»";
}

template <typename Definitions>
std::string namesOf(const Definitions& definitions) {
    std::string names;
    for (const auto& definition : definitions) {
        if (!names.empty()) names += ", ";
        names += definition.name;
    }
    return names;
}

// The climate lookup gives 0 for a region outside its table instead of failing, so the range has
// to be enforced here.
bool isClimateRegion(std::int32_t region) { return region >= 1 && region <= kClimateRegionCount; }

std::string regionsText() { return " должен быть от 1 до " + std::to_string(kClimateRegionCount); }

void refuse(const std::string& message) { throw EngineError(message); }

}  // namespace

void checkDesignRequest(const DesignRequest& request, const InputTexts& texts, CheckedRequest checked) {
    const bool geometry = checked != CheckedRequest::withoutSpanAndHeight;
    // Written as !(x > 0), so that a value that is no number is refused too.
    if (geometry && !(request.span > 0)) refuse("Пролёт должен быть больше 0 м");
    if (!(request.sagPercent > 0)) refuse("Стрела провиса должна быть больше 0 %");
    if (!isClimateRegion(request.windRegion)) refuse("Район по ветровому давлению" + regionsText());
    if (!isClimateRegion(request.icingRegion)) refuse("Район по гололёду" + regionsText());
    if (!listedCableType(texts.cableType))
        refuse("Тип кабеля " + quoted(texts.cableType) + " не из списка: " + namesOf(kCableTypes));
    // fibreGroupOf would put a count of 0 or less into the family's first group without complaint.
    if (request.fibreCount < 1) refuse("Число волокон должно быть не меньше 1");
    // Above the last bound fibreGroupOf returns 0, which is also a real QR group, so such a count
    // must stop here.
    if (request.fibreCount > kMaxFibreCount)
        refuse("Число волокон должно быть не больше " + std::to_string(kMaxFibreCount));
    if (request.terrain == TerrainKind::unlisted)
        refuse("Тип местности " + quoted(texts.terrain) + " не из списка: " + namesOf(kTerrains));
    if (geometry && !(request.suspensionHeight > 0)) refuse("Высота подвеса должна быть больше 0 м");
    // Last, because the reduced height is derived from the span, sag and suspension height checked
    // above.
    if (checked == CheckedRequest::whole) checkReducedHeight(request);
}

void checkReducedHeight(const DesignRequest& request) {
    if (request.reducedHeight > kMaxReducedHeight)
        refuse("Приведённая высота подвеса должна быть не больше " + formatGeneral(kMaxReducedHeight, ".") + " м");
}

}  // namespace cablesel
