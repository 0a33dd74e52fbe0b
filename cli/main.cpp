// cablesel-cli: the calculation of the window for scripts and for checking
// many designs at once.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>

#include "cli/AnalysisCommands.h"
#include "cli/Batch.h"
#include "cli/CatalogueCommands.h"
#include "cli/JsonReport.h"
#include "cli/Options.h"
#include "cli/Outcome.h"
#include "cli/OutputChannel.h"
#include "cli/TextReport.h"

namespace {

using namespace cablesel::cli;

constexpr const char* kOutOfMemoryText = "Не хватило памяти, работа прервана\n";

// An allocation can also fail where nothing can catch it: while static
// objects are built before main (the option parser has some) or inside a
// destructor (a JSON value's needs memory). Such a failure ends in
// std::terminate, which then ends the program as main does, not with an
// abort. Nothing here may allocate.
[[noreturn]] void endOnTerminate() {
    if (const std::exception_ptr failure = std::current_exception()) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::bad_alloc&) {
            std::fputs(kOutOfMemoryText, stderr);
            std::_Exit(kExitOutOfMemory);
        } catch (...) {}
    }
    std::abort();
}

// Before any static object of the program or its libraries is built.
[[gnu::constructor(101)]] void installTerminateHandler() { std::set_terminate(endOnTerminate); }

int runSingle(const CommandOptions& options, OutputChannel& out) {
    const Outcome outcome = calculate(options.texts, options.calculation);
    const std::string& separator = options.calculation.decimalSeparator;
    if (options.json) {
        out.write(jsonLine(outcomeJson(outcome, separator)) + '\n');
    } else {
        // Like the window: what was handed over before a fault stays shown.
        if (outcome.anythingHanded()) {
            std::ostringstream report;
            writeTextReport(report, outcome, separator);
            out.write(report.str());
        }
        if (!outcome.ok) std::cerr << outcome.error << '\n';
    }
    return outcome.ok ? kExitDone : kExitFailedCalculation;
}

int run(int argc, char** argv) {
    // The user's locale gives only the default decimal separator; the engine
    // never reads the C library's locale.
    std::setlocale(LC_ALL, "");
    const ParsedCommand command = parseCommandLine(argc, argv, std::localeconv()->decimal_point);
    OutputChannel out(STDOUT_FILENO);
    if (command.exitStatus) {
        out.write(command.output);
        return *command.exitStatus;
    }
    if (command.catalogue) return runCatalogueCommand(*command.catalogue, out);
    if (command.analysis) return runAnalysis(*command.analysis, command.options, out);
    if (const std::optional<std::string>& batch = command.options.batchFile) {
        const CommandOptions& options = command.options;
        return runBatchFile(*batch, out, [&](const cablesel::InputTexts& texts) {
            // Each line's eight inputs, with the method of the command line.
            cablesel::InputTexts request = texts;
            request.method = options.texts.method;
            return outcomeJson(calculate(request, options.calculation), options.calculation.decimalSeparator);
        });
    }
    return runSingle(command.options, out);
}

}  // namespace

int main(int argc, char** argv) {
    // With SIGPIPE at its default a vanished reader ends the program as it
    // ends any filter; where it is ignored, the failed write ends it below.
    try {
        return run(argc, argv);
    } catch (const OutputError& error) {
        std::cerr << "Не удалось записать результат: " << error.what() << '\n';
        return kExitOutputFailed;
    } catch (const std::bad_alloc&) {
        std::fputs(kOutOfMemoryText, stderr);
        return kExitOutOfMemory;
    }
}
