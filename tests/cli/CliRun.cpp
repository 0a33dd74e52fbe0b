/*
 * Runs bash scripts as child processes and hands back their output, exit status and peak memory as
 * one value. runCli quotes its arguments and goes through runScript, which passes input and output
 * through files in a scratch folder named after the test process. That folder is deleted before
 * the value returns, so two runs must not overlap within one process.
 */
#include "tests/cli/CliRun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace cablesel::testing {

namespace fs = std::filesystem;

std::string quoted(const std::string& text) {
    std::string q = "'";
    // A single quote cannot stand inside single quotes, so each one closes the string, adds an
    // escaped quote and reopens it: a'b becomes 'a'\''b'.
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

CliRun runScript(const std::string& script, const fs::path& folder, const std::string& input) {
    const fs::path scratch = fs::temp_directory_path() / ("cablesel-cli-test-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    std::ofstream(scratch / "in", std::ios::binary) << input;
    const std::string command = "cd " + quoted(folder.string()) + " && export LC_ALL=C CLI=" + quoted(CABLESEL_CLI) +
                                " SCRATCH=" + quoted(scratch.string()) + " && {\n" + script + "\n} <" +
                                quoted((scratch / "in").string()) + " >" + quoted((scratch / "out").string()) + " 2>" +
                                quoted((scratch / "err").string());
    CliRun run;
    // wait4 rather than system(): it also tells the peak memory of the child.
    const pid_t child = fork();
    if (child == 0) {
        execl("/bin/bash", "bash", "-c", command.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit ends the child without running the exit handlers or
        // flushing the buffers it shares with the test process through fork.
        _exit(127);
    }
    int raw = 0;
    rusage usage{};
    // If fork or wait4 fails, the status stays -1.
    if (child > 0 && wait4(child, &raw, 0, &usage) == child) {
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        run.peakKiB = usage.ru_maxrss;
    }
    run.out = readFile(scratch / "out");
    run.err = readFile(scratch / "err");
    fs::remove_all(scratch);
    return run;
}

CliRun runCli(const std::vector<std::string>& args, const fs::path& folder, const std::string& input) {
    std::string command = "\"$CLI\"";
    for (const std::string& arg : args) command += " " + quoted(arg);
    return runScript(command, folder, input);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> keysOf(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

}  // namespace cablesel::testing
