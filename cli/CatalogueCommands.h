#pragma once

#include "cli/CatalogueOptions.h"
#include "cli/OutputChannel.h"

namespace cablesel::cli {

// Runs a catalogue subcommand; returns the exit status. The table and the
// check's findings go to the output, a failure to standard error.
int runCatalogueCommand(const CatalogueCommand& command, OutputChannel& out);

}  // namespace cablesel::cli
