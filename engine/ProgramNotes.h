#pragma once

#include <string_view>

// What the program says about its method and the limits of its
// recommendations, in its own words: the About window shows them, and every
// report ends with them.
namespace cablesel::program_notes {

// The About window puts "Комментарии: " before it; the text ends in a blank.
inline constexpr std::string_view kReferenceOnly =
    "Обращаем Ваше внимание, что программа предназначена исключительно в информационных целях. Рекомендации по "
    "выбору приводятся для СПРАВКИ и при соблюдении правил монтажа и эксплуатации. Конкретный выбор расстояний между "
    "опорами и нагрузок рассчитывается проектными организациями исходя из действительных условий и параметров "
    "проектируемой линии. ";
inline constexpr std::string_view kCommentsLabel = "Комментарии: ";

inline constexpr std::string_view kMethod =
    "В программе использована методика расчета цепных линий. А климатические нагрузки рассчитаны по ПУЭ-7 ред. "
    "Глава 2.5.";

inline constexpr std::string_view kMakerGuarantee =
    "В связи с тем, что на допустимые расстояния между опорами влияет не только физико-механические характеристики "
    "кабеля, но и в значительной степени условия и параметры монтажа: Изготовитель оптического кабеля гарантирует "
    "лишь соответствие оптического кабеля по стойкости к максимальным растягивающим нагрузкам.";

}  // namespace cablesel::program_notes
