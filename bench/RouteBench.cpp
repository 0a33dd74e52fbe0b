// The route of a 10,000-pole line: reading its pole list, and reading and
// calculating it, against the floor of reading the same file without
// parsing it. Compare the medians (bench/route.sh does, with peak memory):
//   route_bench --benchmark_repetitions=20 --benchmark_report_aggregates_only=true
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "FileFloor.h"
#include "GeneratedRoute.h"
#include "analysis/Route.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPoles = 10'000;

// Keeps the generated pole list in a temporary folder for as long as the object lives. The process
// id in the folder's name stops benchmark processes running side by side from overwriting or
// removing each other's file.
class RouteFile {
public:
    RouteFile() : folder_(fs::temp_directory_path() / ("cablesel-route-bench-" + std::to_string(getpid()))) {
        fs::create_directories(folder_);
        // Local to the constructor, so the stream is flushed and closed before a benchmark opens
        // the file.
        std::ofstream out(file(), std::ios::binary);
        writeGeneratedRoute(out, kPoles);
    }
    ~RouteFile() {
        // The error_code overload reports a failed removal here instead of throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path file() const { return folder_ / "line.csv"; }

private:
    fs::path folder_;
};

// The three benchmarks share this one file, written at the first call and removed at normal exit,
// so they read identical bytes.
const RouteFile& routeFile() {
    static const RouteFile instance;
    return instance;
}

void ReadPoleList10k(benchmark::State& state) {
    std::size_t poles = 0;
    for (auto _ : state) poles = cablesel::readPoleList(routeFile().file()).poles.size();
    if (poles != kPoles) state.SkipWithError("not every pole was read");
}
BENCHMARK(ReadPoleList10k);

void Route10k(benchmark::State& state) {
    const cablesel::CalculationOptions options{",", CABLESEL_SHIPPED_DATA_DIR};
    cablesel::RouteParameters parameters;
    parameters.clearance = 6;
    bool complete = false;
    for (auto _ : state) {
        const cablesel::Route route =
            cablesel::computeRoute(cablesel::readPoleList(routeFile().file()), {}, options, parameters);
        // Set afresh on each pass, so the check after the loop judges the last route: it needs a
        // governing result and no section with an error.
        complete = route.governing.has_value();
        for (const cablesel::RouteSection& section : route.sections) complete &= !section.error;
    }
    if (!complete) state.SkipWithError("a section of the route failed");
}
BENCHMARK(Route10k);

void FloorReadRouteFile(benchmark::State& state) {
    const std::string path = routeFile().file().string();
    for (auto _ : state) readWithoutParsing(path);
}
BENCHMARK(FloorReadRouteFile);

}  // namespace
