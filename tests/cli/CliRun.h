#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cablesel::testing {

struct CliRun {
    std::string out;
    std::string err;
    int status = -1;   // the exit status, or 128 + the signal that ended it
    long peakKiB = 0;  // the largest resident memory of the script or what it ran
};

inline const std::filesystem::path kExampleCatalogueFolder = CABLESEL_TEST_DATA_DIR "/example-catalogues";

// The text quoted for bash.
std::string quoted(const std::string& text);

std::string readFile(const std::filesystem::path& path);

// Runs a bash script in the folder under the C locale, with the text on its
// standard input and its standard output and error captured (unless the
// script sends them elsewhere). $CLI names the built cablesel-cli, $SCRATCH
// a folder of the run's own.
CliRun runScript(const std::string& script, const std::filesystem::path& folder = kExampleCatalogueFolder,
                 const std::string& input = "");

// Runs the command in the folder under the C locale, with the text on its
// standard input.
CliRun runCli(const std::vector<std::string>& args, const std::filesystem::path& folder = kExampleCatalogueFolder,
              const std::string& input = "");

std::vector<std::string> linesOf(const std::string& text);

std::vector<std::string> keysOf(const nlohmann::ordered_json& object);

}  // namespace cablesel::testing
