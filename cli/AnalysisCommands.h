#pragma once

#include "cli/AnalysisOptions.h"
#include "cli/Options.h"
#include "cli/OutputChannel.h"

namespace cablesel::cli {

// Runs an analysis subcommand: on the request of the options, as a text
// table or one JSON object, or on every request of the batch file, one JSON
// line each. Returns the exit status; an error of the request or the
// catalogue is said on standard error in text and gives
// {"ok":false,"error":…} in JSON, status 1. Raises OutputError at the first
// failed write.
int runAnalysis(const AnalysisParameters& analysis, const CommandOptions& options, OutputChannel& out);

}  // namespace cablesel::cli
