// The whole calculation in its worst case (ZV-1, all ten candidates of the
// group evaluated), by either method, against its floor: opening, reading and closing the same
// catalogue file without parsing it; and the installation-sag window of the
// same group against the calculation. Compare the medians:
//   calculation_bench --benchmark_repetitions=20 --benchmark_report_aggregates_only=true
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "FileFloor.h"
#include "analysis/SagWindow.h"
#include "engine/Calculation.h"

namespace {

namespace fs = std::filesystem;

// A complete ZV-1 catalogue whose nine weaker blocks cannot carry the window's
// default design, so the search walks to the strongest one.
class WorstCaseCatalogue {
public:
    WorstCaseCatalogue() : folder_(fs::temp_directory_path() / ("cablesel-bench-" + std::to_string(getpid()))) {
        fs::create_directories(folder_);
        std::ofstream file(folder_ / "zv1.txt", std::ios::binary);
        for (int block = 0; block < 10; ++block)
            for (int group = 1; group <= 5; ++group)
                file << 3 + block << " 1.2 " << 10.5 + block * 0.3 << " 10.25 " << 100 + block * 7.5 << " 20.5 1.5E-6 "
                     << (block < 9 ? "1.25" : "25.5") << "\r\n";
    }
    ~WorstCaseCatalogue() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    const fs::path& folder() const { return folder_; }

private:
    fs::path folder_;
};

const WorstCaseCatalogue& catalogue() {
    static const WorstCaseCatalogue instance;
    return instance;
}

class DiscardingSink : public cablesel::ResultSink {
public:
    void showValue(cablesel::ResultField, double value) override { benchmark::DoNotOptimize(value); }
    void showVerdict(const std::string& verdict) override { benchmark::DoNotOptimize(verdict.data()); }
};

void RunCalculationWorstCase(benchmark::State& state) {
    const cablesel::CalculationOptions options{",", catalogue().folder()};
    DiscardingSink sink;
    int rows = 0;
    for (auto _ : state) rows = cablesel::runCalculation(cablesel::InputTexts{}, sink, options).rowsEvaluated;
    if (rows != 10) state.SkipWithError("the search did not walk all ten candidates");
}
BENCHMARK(RunCalculationWorstCase);

// The same by the installation code's method, which interpolates its tables
// and takes K_d and C_x per row.
void CodeMethodCalculationWorstCase(benchmark::State& state) {
    const cablesel::CalculationOptions options{",", catalogue().folder()};
    cablesel::InputTexts texts;
    texts.method.method = cablesel::CalculationMethod::pue7;
    DiscardingSink sink;
    int rows = 0;
    for (auto _ : state) rows = cablesel::runCalculation(texts, sink, options).rowsEvaluated;
    if (rows != 10) state.SkipWithError("the search did not walk all ten candidates");
}
BENCHMARK(CodeMethodCalculationWorstCase);

void FloorReadCatalogueFile(benchmark::State& state) {
    const std::string path = (catalogue().folder() / "zv1.txt").string();
    for (auto _ : state) readWithoutParsing(path);
}
BENCHMARK(FloorReadCatalogueFile);

// Every candidate of the ten-rating group over the default range of sags;
// each row has one window.
void SagWindowTenRatings(benchmark::State& state) {
    const cablesel::CalculationOptions options{",", catalogue().folder()};
    cablesel::SagWindowParameters parameters;
    parameters.clearance = 10;
    bool windowInEveryRow = false;
    for (auto _ : state) {
        const cablesel::SagWindow window = cablesel::computeSagWindow(cablesel::InputTexts{}, options, parameters);
        windowInEveryRow = window.rows.size() == 10;
        for (const cablesel::SagWindowRow& row : window.rows) windowInEveryRow &= row.windows.size() == 1;
    }
    if (!windowInEveryRow) state.SkipWithError("not every row of the group has a window");
}
BENCHMARK(SagWindowTenRatings);

}  // namespace
