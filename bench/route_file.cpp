// Writes the benchmark's generated line of poles, for timing whole runs of
// cablesel-cli route. Usage: bench_route_file FILE [POLES]
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "GeneratedRoute.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: bench_route_file FILE [POLES]\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    writeGeneratedRoute(out, argc > 2 ? std::atoi(argv[2]) : 10'000);
    out.close();
    return out ? 0 : 1;
}
