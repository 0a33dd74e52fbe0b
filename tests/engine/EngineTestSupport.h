#pragma once

#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/CableCatalogue.h"
#include "engine/CalculationResult.h"
#include "engine/EngineError.h"

namespace cablesel::testing {

// The message of the EngineError the call raises, or "(no error)".
inline std::string errorOf(auto&& call) {
    try {
        call();
    } catch (const EngineError& error) {
        return error.what();
    }
    return "(no error)";
}

// A fresh folder for the catalogue files of one test, removed afterwards.
class CatalogueFolder {
public:
    CatalogueFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cablesel-catalogue-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~CatalogueFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    CatalogueFolder(const CatalogueFolder&) = delete;
    CatalogueFolder& operator=(const CatalogueFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = path_ / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    std::filesystem::path path_;
};

inline int openDescriptorCount() {
    return static_cast<int>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator()));
}

// The row of the worked examples: 100 kg/km, 10 mm, 10 kN/mm², 20 mm²,
// 1e-6 1/°C.
inline CatalogueRow exampleRow(double maxPermissibleLoad = 5, double ratedLoad = 7) {
    CatalogueRow row;
    row.ratedLoad = ratedLoad;
    row.diameter = 10;
    row.elasticModulus = 10;
    row.massPerKm = 100;
    row.crossSection = 20;
    row.thermalExpansion = 1e-6;
    row.maxPermissibleLoad = maxPermissibleLoad;
    return row;
}

// What the example row shows under the window's default inputs, to six
// decimals, in the order the engine hands the values over.
inline constexpr double kSixDecimals = 5e-7;
inline constexpr std::array<std::pair<ResultField, double>, 13> kDefaultInputsOnExampleRow = {{
    {ResultField::maxSag, 2.311164},
    {ResultField::maxTension, 1.706761},
    {ResultField::plus5Sag, 0.497915},
    {ResultField::plus5Tension, 0.615064},
    {ResultField::longTermLoad, 4.68},
    {ResultField::plus50Sag, 0.504210},
    {ResultField::plus50Tension, 0.607386},
    {ResultField::minus50Sag, 0.490387},
    {ResultField::minus50Tension, 0.624507},
    {ResultField::iceOnlySag, 2.138086},
    {ResultField::iceOnlyTension, 1.542016},
    {ResultField::windOnlySag, 1.770977},
    {ResultField::windOnlyTension, 1.235009},
}};

// Remembers every call in order: a value call as its field name and value,
// a verdict call as its text.
class RecordingSink : public ResultSink {
public:
    struct Call {
        std::string what;  // field name, or "verdict"
        double value = 0;
        std::string verdict;
    };

    void showValue(ResultField field, double value) override {
        calls.push_back({std::string(resultFieldName(field)), value, {}});
    }
    void showVerdict(const std::string& verdict) override { calls.push_back({"verdict", 0, verdict}); }

    // The call names in order, e.g. "maxSag", ..., "verdict".
    std::vector<std::string> sequence() const {
        std::vector<std::string> names;
        for (const Call& call : calls) names.push_back(call.what);
        return names;
    }
    std::vector<std::string> verdicts() const {
        std::vector<std::string> texts;
        for (const Call& call : calls)
            if (call.what == "verdict") texts.push_back(call.verdict);
        return texts;
    }

    std::vector<Call> calls;
};

// The call names one evaluated row hands over: the thirteen fields in order.
inline std::vector<std::string> rowSequence() {
    std::vector<std::string> names;
    for (ResultField field : kResultFields) names.emplace_back(resultFieldName(field));
    return names;
}

}  // namespace cablesel::testing
