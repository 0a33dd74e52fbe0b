#pragma once

#include <optional>
#include <string>

#include "cli/AnalysisOptions.h"
#include "cli/CatalogueOptions.h"
#include "engine/Calculation.h"
#include "engine/InputTexts.h"

namespace cablesel::cli {

struct CommandOptions {
    InputTexts texts;                // the window's defaults unless given
    CalculationOptions calculation;  // separator and catalogue folder
    bool json = false;
    std::optional<std::string> batchFile;  // "-" for standard input
};

// Reads the command line: the calculation, or an analysis subcommand with
// the same options and its own. Returns the options, or the exit status when
// the command is done already (help, version: 0, with their text; bad
// options: 2, said on standard error). A locale separator that the option
// would refuse gives way to ".", which is said once on standard error.
struct ParsedCommand {
    CommandOptions options;
    std::optional<AnalysisParameters> analysis;  // a subcommand's, read and checked
    std::optional<CatalogueCommand> catalogue;   // "catalogue show|check|export|import"
    std::optional<int> exitStatus;
    std::string output;  // the help or version text, for standard output
};

ParsedCommand parseCommandLine(int argc, char** argv, const std::string& localeDecimalSeparator);

inline constexpr int kExitDone = 0;  // calculated, or the batch processed
inline constexpr int kExitFailedCalculation = 1;
inline constexpr int kExitBadUsage = 2;      // bad options, or the batch input unreadable
inline constexpr int kExitOutputFailed = 3;  // a write to standard output failed
inline constexpr int kExitOutOfMemory = 4;

}  // namespace cablesel::cli
