#pragma once

// The floor of a benchmark that reads a file: opening, reading and closing
// the same file without looking at its bytes.
#include <cstddef>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

inline void readWithoutParsing(const std::string& path) {
    char buffer[4096];
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    std::size_t total = 0;
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) total += n;
    std::fclose(file);
    benchmark::DoNotOptimize(total);
}
