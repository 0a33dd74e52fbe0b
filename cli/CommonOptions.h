#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/Options.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace cablesel::cli {

// The options that the calculation and every analysis take alike: the
// inputs, the catalogue folder, the decimal separator, --json and --batch.
// Declared once per command, on its parser, bound to its options.
class CommonOptions {
public:
    CommonOptions(CLI::App& app, CommandOptions& options, RequestInputs inputs = RequestInputs::design);
    CommonOptions(const CommonOptions&) = delete;
    CommonOptions& operator=(const CommonOptions&) = delete;

    bool separatorGiven() const;

    // Once the command line is read: the catalogue folder given, or the
    // default one; the method and its inputs, read with the separator.
    // Raises UsageError for an input of the code's method under the
    // catalogue's, which would be ignored, or a value that is no number.
    void finish();

private:
    void addMethodOptions(CLI::App& app);
    void finishMethod();

    CommandOptions& options_;
    std::string method_;
    std::string voltageClass_;
    bool multiCircuit_ = false;
    std::optional<std::string> gammaWind_, gammaIce_, iceTemperature_, maxTemperature_, minTemperature_;
    std::vector<CLI::Option*> codeMethodOptions_;
    std::string catalogueDirectory_;
    CLI::Option* catalogue_ = nullptr;
    CLI::Option* separator_ = nullptr;
};

}  // namespace cablesel::cli
