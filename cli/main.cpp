// cablesel-cli: the calculation of the window for scripts and for checking
// many designs at once.
#include <cerrno>
#include <clocale>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "cli/Batch.h"
#include "cli/JsonReport.h"
#include "cli/Options.h"
#include "cli/Outcome.h"
#include "cli/TextReport.h"

namespace {

using namespace cablesel::cli;

int runSingle(const CommandOptions& options) {
    const Outcome outcome = calculate(options.texts, options.calculation);
    const std::string& separator = options.calculation.decimalSeparator;
    if (options.json) {
        std::cout << jsonLine(outcomeJson(outcome, separator)) << '\n';
    } else {
        // Like the window: what was handed over before a fault stays shown.
        if (outcome.anythingHanded()) writeTextReport(std::cout, outcome, separator);
        if (!outcome.ok) std::cerr << outcome.error << '\n';
    }
    return outcome.ok ? 0 : kExitFailedCalculation;
}

int runBatchFile(const CommandOptions& options) {
    const std::string& name = *options.batchFile;
    if (name == "-") return runBatch(std::cin, std::cout, options.calculation) ? 0 : kExitBadUsage;

    std::error_code ignored;
    int openError = 0;
    std::ifstream file;
    if (std::filesystem::is_directory(name, ignored)) {
        openError = EISDIR;
    } else {
        errno = 0;
        file.open(name, std::ios::binary);
        if (!file.is_open()) openError = errno ? errno : ENOENT;
    }
    if (openError) {
        std::cerr << "Не удалось открыть файл запросов \"" << name << "\": " << std::strerror(openError) << '\n';
        return kExitBadUsage;
    }
    if (!runBatch(file, std::cout, options.calculation)) {
        std::cerr << "Не удалось прочитать файл запросов \"" << name << "\"\n";
        return kExitBadUsage;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The user's locale gives only the default decimal separator; the engine
    // never reads the C library's locale.
    std::setlocale(LC_ALL, "");
    const ParsedCommand command = parseCommandLine(argc, argv, std::localeconv()->decimal_point);
    if (command.exitStatus) return *command.exitStatus;
    return command.options.batchFile ? runBatchFile(command.options) : runSingle(command.options);
}
