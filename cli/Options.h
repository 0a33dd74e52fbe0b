#pragma once

#include <optional>
#include <string>

#include "engine/Calculation.h"
#include "engine/InputTexts.h"

namespace cablesel::cli {

struct CommandOptions {
    InputTexts texts;                // the window's defaults unless given
    CalculationOptions calculation;  // separator and catalogue folder
    bool json = false;
    std::optional<std::string> batchFile;  // "-" for standard input
};

// Reads the command line. Returns the options, or the exit status when the
// command is done already (help, version: 0; bad options: 2).
struct ParsedCommand {
    CommandOptions options;
    std::optional<int> exitStatus;
};

ParsedCommand parseCommandLine(int argc, char** argv, const std::string& localeDecimalSeparator);

inline constexpr int kExitFailedCalculation = 1;
inline constexpr int kExitBadUsage = 2;

}  // namespace cablesel::cli
