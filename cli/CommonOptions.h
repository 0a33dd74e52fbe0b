#pragma once

#include <string>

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
    // default one.
    void finish();

private:
    CommandOptions& options_;
    std::string catalogueDirectory_;
    CLI::Option* catalogue_ = nullptr;
    CLI::Option* separator_ = nullptr;
};

}  // namespace cablesel::cli
