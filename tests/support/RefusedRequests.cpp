/*
 * Supplies tests with a table of inputs that the calculation must refuse, each paired with the
 * exact Russian message expected. An entry starts from common texts and a small lambda changes
 * what makes it invalid. The last entries break several inputs at once to fix the order of the
 * checks. A helper rewrites the decimal point, so the same texts can be typed under another
 * separator.
 */
#include "tests/support/RefusedRequests.h"

#include "tests/support/AnalysisDesigns.h"

namespace cablesel::testing {
namespace {

const std::string kCableList = "ZV-1, ZV-2, QR-1, QR-2";
const std::string kTerrainList = "открытая местность, с препятствиями ниже опор, с препятствиями выше опор";

}  // namespace

const std::vector<RefusedRequest>& refusedRequests() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until the program ends. The limits are tested from just outside: regions 1 to 7 by 0 and 8,
    // fibres 1 to 144 by 0 and 145. The Ж rows show that quoting counts letters, not bytes: 40
    // letters take 80 bytes in UTF-8 and still appear whole, while the 41st gives way to "…".
    static const std::vector<RefusedRequest> requests = {
        {"negative span", textsWith([](InputTexts& t) { t.span = "-50"; }), "Пролёт должен быть больше 0 м"},
        {"zero span", textsWith([](InputTexts& t) { t.span = "0"; }), "Пролёт должен быть больше 0 м"},
        {"zero sag", textsWith([](InputTexts& t) { t.sagPercent = "0"; }), "Стрела провиса должна быть больше 0 %"},
        {"negative sag", textsWith([](InputTexts& t) { t.sagPercent = "-1"; }),
         "Стрела провиса должна быть больше 0 %"},
        {"wind region 0", textsWith([](InputTexts& t) { t.windRegion = "0"; }),
         "Район по ветровому давлению должен быть от 1 до 7"},
        {"wind region 8", textsWith([](InputTexts& t) { t.windRegion = "8"; }),
         "Район по ветровому давлению должен быть от 1 до 7"},
        {"icing region 0", textsWith([](InputTexts& t) { t.icingRegion = "0"; }),
         "Район по гололёду должен быть от 1 до 7"},
        {"icing region -3", textsWith([](InputTexts& t) { t.icingRegion = "-3"; }),
         "Район по гололёду должен быть от 1 до 7"},
        {"unknown cable type", textsWith([](InputTexts& t) { t.cableType = "ZV-3"; }),
         "Тип кабеля «ZV-3» не из списка: " + kCableList},
        {"cable type in other case", textsWith([](InputTexts& t) { t.cableType = "qr-1"; }),
         "Тип кабеля «qr-1» не из списка: " + kCableList},
        {"cable type with a trailing blank", textsWith([](InputTexts& t) { t.cableType = "ZV-1 "; }),
         "Тип кабеля «ZV-1 » не из списка: " + kCableList},
        {"empty cable type", textsWith([](InputTexts& t) { t.cableType = ""; }),
         "Тип кабеля «» не из списка: " + kCableList},
        {"cable type of 41 letters, quoted by its first 40",
         textsWith([](InputTexts& t) { t.cableType = "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЮ"; }),
         "Тип кабеля «ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ…» не из списка: " + kCableList},
        {"cable type of 40 letters, quoted whole",
         textsWith([](InputTexts& t) { t.cableType = "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЮ"; }),
         "Тип кабеля «ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЮ» не из списка: " + kCableList},
        {"no fibres", textsWith([](InputTexts& t) { t.fibreCount = "0"; }), "Число волокон должно быть не меньше 1"},
        {"145 fibres", textsWith([](InputTexts& t) { t.fibreCount = "145"; }),
         "Число волокон должно быть не больше 144"},
        {"terrain with a capital letter", textsWith([](InputTexts& t) { t.terrain = "Открытая местность"; }),
         "Тип местности «Открытая местность» не из списка: " + kTerrainList},
        {"zero height", textsWith([](InputTexts& t) { t.suspensionHeight = "0"; }),
         "Высота подвеса должна быть больше 0 м"},
        {"negative height", textsWith([](InputTexts& t) { t.suspensionHeight = "-15"; }),
         "Высота подвеса должна быть больше 0 м"},
        {"reduced height above the wind tables", textsWith([](InputTexts& t) { t.suspensionHeight = "150.4"; }),
         "Приведённая высота подвеса должна быть не больше 150 м"},
        // Two faults: the first check in the order speaks.
        {"span before region", textsWith([](InputTexts& t) {
             // Region 9 is out of range as well, but the span is checked first, so its message is
             // expected.
             t.span = "-1";
             t.windRegion = "9";
         }),
         "Пролёт должен быть больше 0 м"},
        {"cable type before fibres and terrain", textsWith([](InputTexts& t) {
             // Each of these three texts would be refused alone; the cable type is named because
             // its check comes before the other two.
             t.cableType = "X";
             t.fibreCount = "500";
             t.terrain = "x";
         }),
         "Тип кабеля «X» не из списка: " + kCableList},
        {"fibres before terrain", textsWith([](InputTexts& t) {
             // Here 145 fibres exceed 144 before the unknown terrain and the negative height get
             // their turn.
             t.fibreCount = "145";
             t.terrain = "x";
             t.suspensionHeight = "-1";
         }),
         "Число волокон должно быть не больше 144"},
    };
    return requests;
}

InputTexts withSeparator(InputTexts texts, const std::string& separator) {
    // The pointers refer to the by-value parameter, so the caller's texts stay unchanged. The
    // first "." of each is replaced: with ",", "150.4" becomes "150,4", while "0" has none and is
    // left alone.
    for (std::string* text : {&texts.span, &texts.sagPercent, &texts.suspensionHeight})
        if (const auto dot = text->find('.'); dot != std::string::npos) text->replace(dot, 1, separator);
    return texts;
}

}  // namespace cablesel::testing
