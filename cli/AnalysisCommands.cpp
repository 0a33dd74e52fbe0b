/*
 * Runs one command and returns its exit code. A route and a report have functions of their own,
 * while a design analysis is answered once or, with a batch file, for the requests in it. The work
 * is done in lambdas given to requestErrorOf, which hands back the error's text if there was one;
 * the result goes into a variable outside the lambda and is used only when no error came back.
 * Results go to the output channel and plain messages to standard error, but JSON output of a
 * route or a design analysis carries its failure as well.
 */
#include "cli/AnalysisCommands.h"

#include <iostream>
#include <optional>
#include <string>

#include "analysis/PoleList.h"
#include "analysis/RatingTable.h"
#include "cli/Batch.h"
#include "cli/JsonReport.h"
#include "cli/RatingsReport.h"
#include "cli/RequestError.h"
#include "cli/RouteReport.h"
#include "cli/SagWindowReport.h"
#include "cli/StringingReport.h"
#include "report/loader/ReportModuleLoader.h"

namespace cablesel::cli {
namespace {

// Joins several lambdas into one callable, from which std::visit picks the overload for the
// alternative held. There is no catch-all lambda in resultJson or resultText, so a request type
// added to DesignAnalysis does not compile until both handle it.
template <typename... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
// Lets the lambdas' types be deduced from the braces, as they cannot be written out.
template <typename... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

// The JSON object of one request; raises the request's error.
nlohmann::ordered_json resultJson(const DesignAnalysis& analysis, const InputTexts& texts,
                                  const CalculationOptions& options) {
    // The lambdas must all return the same type, as std::visit requires; here each report function
    // gives a JSON object.
    return std::visit(
        Overloaded{
            [&](const RatingsParameters&) { return ratingTableJson(computeRatingTable(texts, options)); },
            [&](const StringingParameters& p) { return stringingTableJson(computeStringingTable(texts, options, p)); },
            [&](const SagWindowParameters& p) { return sagWindowJson(computeSagWindow(texts, options, p)); },
        },
        analysis);
}

// The text report of one request; raises the request's error.
std::string resultText(const DesignAnalysis& analysis, const InputTexts& texts, const CalculationOptions& options) {
    const std::string& separator = options.decimalSeparator;
    const CableType type = cableTypeFromText(texts.cableType);
    return std::visit(Overloaded{
                          [&](const RatingsParameters&) {
                              return ratingTableText(computeRatingTable(texts, options), type, separator);
                          },
                          [&](const StringingParameters& p) {
                              return stringingTableText(computeStringingTable(texts, options, p), type, separator);
                          },
                          [&](const SagWindowParameters& p) {
                              return sagWindowText(computeSagWindow(texts, options, p), p, type, separator);
                          },
                      },
                      analysis);
}

// The answer to one request, or its failure, as JSON.
nlohmann::ordered_json answerJson(const DesignAnalysis& analysis, const InputTexts& texts,
                                  const CalculationOptions& options) {
    // Filled inside the lambda and dropped on an error. The failure comes back as an ordinary
    // value, so a batch receives an object for a request that fails just as for one that succeeds.
    nlohmann::ordered_json json;
    if (std::optional<std::string> error = requestErrorOf([&] { json = resultJson(analysis, texts, options); }))
        return failureJson(*error);
    return json;
}

// The route of a pole list: calculated whole, then written a section at a
// time.
int runRoute(const RouteAnalysis& route, const CommandOptions& options, OutputChannel& out) {
    // Empty until the calculation has succeeded, so it may be read only after the error branch has
    // returned. Reading the pole list belongs to the guarded work too: a list that cannot be used
    // is reported in the same way as a failed calculation.
    std::optional<Route> result;
    if (const std::optional<std::string> error = requestErrorOf([&] {
            result =
                computeRoute(readPoleList(route.poleListFile), options.texts, options.calculation, route.parameters);
        })) {
        // Whoever reads the JSON finds the failure where the result would have been; the exit code
        // is the same in both forms.
        if (options.json)
            out.write(jsonLine(failureJson(*error)) + '\n');
        else
            std::cerr << *error << '\n';
        return kExitFailedCalculation;
    }
    // The whole route is known at this point, so an error in a late section cannot leave the
    // earlier ones already written.
    if (options.json)
        writeRouteJson(*result, out);
    else
        writeRouteText(*result, cableTypeFromText(options.texts.cableType), options.calculation.decimalSeparator, out);
    return kExitDone;
}

// The report of the request, made by the report module; nothing is written
// to standard output.
int runReport(const ReportAnalysis& report, const CommandOptions& options) {
    // A pole list that cannot be used fails the command as it fails `route`,
    // and no file is written; the report reads it again.
    if (report.parts.route) {
        // Only the error matters here; the list itself is dropped.
        if (const std::optional<std::string> error =
                requestErrorOf([&] { checkPoleList(readPoleList(report.poleListFile)); })) {
            std::cerr << *error << '\n';
            return kExitFailedCalculation;
        }
    }
    const ReportJob job{options.texts, options.calculation, report.analysis,
                        report.parts,  report.poleListFile, report.titleBlock};
    // Declared outside the try block because it is needed after it, while the loader is a
    // temporary that ends with the statement calling it.
    ReportOutcome outcome;
    // Failures arrive in two ways: as an exception, which ends as a failed calculation, or as a
    // status in the outcome, which is sorted out below.
    try {
        outcome = ReportModuleLoader().module().writeFiles(job, report.files);
    } catch (const std::runtime_error& error) {
        std::cerr << error.what() << '\n';
        return kExitFailedCalculation;
    }
    if (outcome.status == ReportOutcome::Status::done) return kExitDone;
    std::cerr << outcome.error << '\n';
    // Files that could not be written have an exit code of their own; any other status left here
    // counts as a failed calculation.
    return outcome.status == ReportOutcome::Status::notWritten ? kExitOutputFailed : kExitFailedCalculation;
}

}  // namespace

int runAnalysis(const AnalysisParameters& parameters, const CommandOptions& options, OutputChannel& out) {
    if (const RouteAnalysis* route = std::get_if<RouteAnalysis>(&parameters)) return runRoute(*route, options, out);
    if (const ReportAnalysis* report = std::get_if<ReportAnalysis>(&parameters)) return runReport(*report, options);
    // The other two alternatives have returned by now. std::get throws for anything but a
    // DesignAnalysis, so a further alternative needs its own branch above.
    const DesignAnalysis& analysis = std::get<DesignAnalysis>(parameters);
    const CalculationOptions& calculation = options.calculation;
    // Tested before options.json, since the answers of a batch are JSON with or without that
    // option.
    if (options.batchFile)
        return runBatchFile(*options.batchFile, out, [&](const InputTexts& texts) {
            // The request is const, so a copy takes the calculation method from the command's
            // options, in place of whatever the batch's request holds.
            InputTexts request = texts;
            request.method = options.texts.method;
            return answerJson(analysis, request, calculation);
        });
    if (options.json) {
        nlohmann::ordered_json json;
        const std::optional<std::string> error =
            requestErrorOf([&] { json = resultJson(analysis, options.texts, calculation); });
        // Success and failure both write exactly one line, and the exit code tells them apart.
        out.write(jsonLine(error ? failureJson(*error) : json) + '\n');
        return error ? kExitFailedCalculation : kExitDone;
    }
    // The report is complete before anything is written, so a failed request leaves the output
    // channel untouched.
    std::string text;
    if (std::optional<std::string> error =
            requestErrorOf([&] { text = resultText(analysis, options.texts, calculation); })) {
        std::cerr << *error << '\n';
        return kExitFailedCalculation;
    }
    out.write(text);
    return kExitDone;
}

}  // namespace cablesel::cli
