#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analysis/Route.h"
#include "analysis/SagWindow.h"
#include "analysis/StringingTable.h"
#include "report/ReportModule.h"

namespace CLI {
class App;
}

namespace cablesel::cli {

// The rating table takes nothing but the request.
struct RatingsParameters {};

// The analyses of one design: each answers a request with one text or one
// JSON object, also line by line in a batch.
using DesignAnalysis = std::variant<RatingsParameters, StringingParameters, SagWindowParameters>;

// The route of the line in a pole list file.
struct RouteAnalysis {
    std::string poleListFile;
    RouteParameters parameters;
};

// The report of the request: the parts asked for, with the options of
// their analyses, and the files it goes to.
struct ReportAnalysis {
    ReportParts parts;
    AnalysisOptions analysis;
    ReportFiles files;
    std::string poleListFile;  // with parts.route
    TitleBlock titleBlock;
};

// Which analysis to run, with its own parameters.
using AnalysisParameters = std::variant<DesignAnalysis, RouteAnalysis, ReportAnalysis>;

// Which of the request's inputs a command takes: all eight, --json and
// --batch; (a route) all but the span and the height, which its pole list
// gives; or (a report, which writes files) all eight alone.
enum class RequestInputs { design, route, report };

// A missing or bad option value; what() is the text for standard error.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The real value of an option as typed, read with the separator; the
// fallback when not given. Raises UsageError for a text that is no number.
double realOption(const char* flag, const std::optional<std::string>& text, double fallback,
                  std::string_view separator);

// One analysis subcommand of cablesel-cli with its own options. The values
// are kept as typed until the decimal separator is known, then read as the
// request's real inputs are.
class AnalysisSubcommand {
public:
    virtual ~AnalysisSubcommand() = default;

    virtual const char* name() const = 0;
    // What it does, in a line or two, with an example.
    virtual const char* description() const = 0;
    virtual RequestInputs inputs() const { return RequestInputs::design; }
    // What the end of its help says before the exit statuses; by default,
    // how the values are shown.
    virtual std::optional<std::string> helpNote() const { return std::nullopt; }
    // Declares the own options on the subcommand's parser, with their
    // defaults shown with the given separator.
    virtual void addOptions(CLI::App& subcommand, std::string_view shownSeparator) = 0;
    // The options read and checked; raises UsageError.
    virtual AnalysisParameters parameters(std::string_view decimalSeparator) const = 0;
};

// ratings, stringing, sag-window, route and report, in the order of the help.
std::vector<std::unique_ptr<AnalysisSubcommand>> analysisSubcommands();

}  // namespace cablesel::cli
