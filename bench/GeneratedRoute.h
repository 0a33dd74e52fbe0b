#pragma once

// A line of poles as a designer's spreadsheet exports it, the same on every
// run: spans of 30 to 120 m, suspension heights of 9 to 18 m, an anchor
// every 5 to 15 poles, some ground rise; UTF-8, ";" and decimal commas.
#include <cstdio>
#include <ostream>
#include <random>
#include <string>

inline void writeGeneratedRoute(std::ostream& out, int poles) {
    std::mt19937 random(17);
    const auto between = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    // Tenths of a metre, with a decimal comma.
    const auto metres = [](int tenths) { return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10); };
    out << "Опора;Пролёт, м;Высота подвеса, м;Анкерная;Превышение земли, м\n";
    int nextAnchor = 0;
    for (int pole = 0; pole < poles; ++pole) {
        const bool last = pole + 1 == poles;
        const bool anchor = pole == nextAnchor || last;
        if (anchor) nextAnchor = pole + between(5, 15);
        out << "Оп. " << pole + 1 << ';' << (last ? std::string() : metres(between(300, 1200))) << ';'
            << metres(between(90, 180)) << ';' << (anchor ? "да" : "нет") << ';'
            << (between(0, 3) == 0 ? metres(between(0, 20)) : std::string()) << '\n';
    }
}
