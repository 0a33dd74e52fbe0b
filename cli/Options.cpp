/*
 * Reads the command line with CLI11 and sorts it into one of four ends: a text or error with an
 * exit status, a catalogue command, an analysis with its parameters, or the plain calculation. The
 * main command and each analysis subcommand have a separate set of options, all started from the
 * same defaults, and the parser fills them in place. After parsing, the set that belongs to the
 * chosen command is finished and handed back, and options given before a subcommand's name are
 * refused.
 */
#include "cli/Options.h"

#include <deque>
#include <iostream>
#include <memory>
#include <sstream>
#include <utility>

#include <CLI/CLI.hpp>

#include "CableselVersion.h"
#include "cli/CommonOptions.h"
#include "engine/NumberText.h"

namespace cablesel::cli {
namespace {

// The exit statuses, for the end of the help.
std::string exitStatusList() {
    const std::pair<int, const char*> statuses[] = {
        {kExitDone, "расчёт выполнен или пакет обработан"},
        {kExitFailedCalculation, "расчёт не удался"},
        {kExitBadUsage, "неверные параметры, или файл запросов не открылся или не читается"},
        {kExitOutputFailed,
         "результат не удалось записать: диск полон, вывод закрыт или читатель канала "
         "завершился, а SIGPIPE игнорируется (иначе программу, как обычно, завершает сигнал)"},
        {kExitOutOfMemory, "не хватило памяти"},
    };
    std::string list = "Код завершения:";
    for (const auto& [status, meaning] : statuses) list += "\n  " + std::to_string(status) + "  " + meaning;
    return list;
}

// How the analyses show their values, for the end of their help.
constexpr const char* kShownValuesNote =
    "Значения отброшены (не округлены) до двух знаков после запятой, как в окне программы, проценты загрузки — до "
    "одного; --json даёт точные числа.\n\n";

// An analysis subcommand: the common options and its own.
struct Subcommand {
    // The initialisers run in the order the members are declared: the parser takes its name from
    // analysis, and common needs both parser and options. Reordering the members would make one of
    // them read another before it exists.
    Subcommand(CLI::App& app, std::unique_ptr<AnalysisSubcommand> own, CommandOptions defaults,
               std::string_view shownSeparator)
        : analysis(std::move(own)),
          parser(app.add_subcommand(analysis->name(), analysis->description())),
          options(std::move(defaults)),
          common(*parser, options, analysis->inputs()) {
        analysis->addOptions(*parser, shownSeparator);
        parser->footer(analysis->helpNote().value_or(kShownValuesNote) + exitStatusList());
    }

    std::unique_ptr<AnalysisSubcommand> analysis;
    CLI::App* parser;
    CommandOptions options;
    CommonOptions common;
};

// The first option of the main command that was given.
const CLI::Option* firstGiven(const CLI::App& app) {
    // Goes by the order in which the options were defined, not the order typed; the result only
    // serves to name an option in a message.
    for (const CLI::Option* option : app.get_options())
        if (option->count() > 0) return option;
    return nullptr;
}

}  // namespace

ParsedCommand parseCommandLine(int argc, char** argv, const std::string& localeDecimalSeparator) {
    ParsedCommand parsed;
    CommandOptions defaults;
    // The locale's separator passes the same check as the option's.
    const bool localeSeparatorUsable = isUsableDecimalSeparator(localeDecimalSeparator);
    defaults.calculation.decimalSeparator = localeSeparatorUsable ? localeDecimalSeparator : ".";

    CLI::App app("Выбор самонесущего оптического кабеля для воздушных линий: расчёт по ПУЭ-7, гл. 2.5.",
                 "cablesel-cli");
    app.set_version_flag("--version", "cablesel-cli " CABLESEL_VERSION);
    app.footer(exitStatusList());
    CommandOptions calculation = defaults;
    CommonOptions calculationOptions(app, calculation);
    // A deque, since common was given this element's own options and parser: adding at the end
    // never moves the elements already there, as a vector would when it grows.
    std::deque<Subcommand> subcommands;
    for (std::unique_ptr<AnalysisSubcommand>& analysis : analysisSubcommands())
        subcommands.emplace_back(app, std::move(analysis), defaults, defaults.calculation.decimalSeparator);
    CatalogueOptions catalogue(app, defaults.calculation.decimalSeparator);
    // No subcommand at all means the plain calculation.
    app.require_subcommand(0, 1);

    // CLI::Success is itself a ParseError, so its handler has to come first, or help and version
    // would end as bad usage.
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& done) {
        // Help and version go out through the caller, who checks the write.
        std::ostringstream text;
        parsed.exitStatus = app.exit(done, text, std::cerr);
        parsed.output = text.str();
        return parsed;
    } catch (const CLI::ParseError& error) {
        // Only the message is wanted from exit here; its own return code gives way to
        // kExitBadUsage.
        app.exit(error);
        parsed.exitStatus = kExitBadUsage;
        return parsed;
    }

    if (catalogue.chosen()) {
        if (const CLI::Option* early = firstGiven(app)) {
            std::cerr << "Параметр " << early->get_name()
                      << " указан перед подкомандой catalogue: её параметры пишутся после её имени\n";
            parsed.exitStatus = kExitBadUsage;
            return parsed;
        }
        try {
            parsed.catalogue = catalogue.read();
        } catch (const UsageError& error) {
            std::cerr << error.what() << '\n';
            parsed.exitStatus = kExitBadUsage;
        }
        return parsed;
    }
    Subcommand* chosen = nullptr;
    for (Subcommand& subcommand : subcommands)
        if (subcommand.parser->parsed()) chosen = &subcommand;
    // An option typed before the subcommand's name lands in the main command's set, which the
    // subcommand does not read, so it is refused rather than silently lost.
    if (const CLI::Option* early = chosen ? firstGiven(app) : nullptr) {
        std::cerr << "Параметр " << early->get_name() << " указан перед подкомандой " << chosen->analysis->name()
                  << ": её параметры пишутся после её имени\n";
        parsed.exitStatus = kExitBadUsage;
        return parsed;
    }
    CommonOptions& common = chosen ? chosen->common : calculationOptions;
    // Said only at this point, so help, version and the catalogue commands, which have returned by
    // now, do not print it.
    if (!localeSeparatorUsable && !common.separatorGiven())
        std::cerr << "Десятичный разделитель локали \"" << localeDecimalSeparator
                  << "\" не годится для чисел, вместо него используется \".\"\n";
    try {
        common.finish();
    } catch (const UsageError& error) {
        std::cerr << error.what() << '\n';
        parsed.exitStatus = kExitBadUsage;
        return parsed;
    }
    if (!chosen) {
        parsed.options = std::move(calculation);
        return parsed;
    }
    parsed.options = chosen->options;
    try {
        parsed.analysis = chosen->analysis->parameters(parsed.options.calculation.decimalSeparator);
    } catch (const UsageError& error) {
        std::cerr << error.what() << '\n';
        parsed.exitStatus = kExitBadUsage;
    }
    return parsed;
}

}  // namespace cablesel::cli
