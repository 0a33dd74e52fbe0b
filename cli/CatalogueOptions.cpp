/*
 * Declares the catalogue subcommand and its four actions on the CLI11 parser, then turns the
 * parsed line into a CatalogueCommand. The constructor binds every option to a string or flag of
 * its action's OneAction, and parsing fills them in. After that chosen() tells whether the
 * subcommand was used, and read() settles the cable type and source path. Combinations that the
 * parser does not judge, such as a type name that contradicts --type, raise UsageError in read().
 */
#include "cli/CatalogueOptions.h"

#include <CLI/CLI.hpp>

#include "cli/AnalysisOptions.h"
#include "cli/CatalogueDirectory.h"
#include "cli/Options.h"
#include "engine/CableCatalogue.h"
#include "engine/NumberText.h"

namespace cablesel::cli {
namespace {

std::string typeNames() {
    std::string names;
    for (const CableTypeDefinition& type : kCableTypes) names += (names.empty() ? "" : ", ") + std::string(type.name);
    return names;
}

// The match is exact, case included, and nullopt means the text is no type name. read() relies on
// that to tell a type from a file path.
std::optional<CableType> typeNamed(const std::string& text) {
    for (const CableTypeDefinition& type : kCableTypes)
        if (text == type.name) return type.type;
    return std::nullopt;
}

// Compares only the last path component, so a catalogue keeps its recognised type in whatever
// folder it lies.
std::optional<CableType> typeOfFileName(const std::filesystem::path& file) {
    for (const CableTypeDefinition& type : kCableTypes)
        if (file.filename() == type.catalogue.fileName) return type.type;
    return std::nullopt;
}

constexpr const char* kExitStatuses =
    "Код завершения:\n"
    "  0  выполнено; у check и import — ошибок нет (предупреждения возможны)\n"
    "  1  файл не читается, или в каталоге (таблице) есть ошибки: import тогда ничего не записывает\n"
    "  2  неверные параметры\n"
    "  3  результат не удалось записать в стандартный вывод\n"
    "  4  не хватило памяти";
// Ties the numbers spelled out in the help text to the constants: changing a constant stops the
// build until the text is looked at again.
static_assert(kExitDone == 0 && kExitFailedCalculation == 1 && kExitBadUsage == 2 && kExitOutputFailed == 3 &&
              kExitOutOfMemory == 4);

// The parser holds references to these members from the constructor on, so an object must not be
// copied or moved once its options are declared. directoryOption stays null for import, which has
// no such option.
struct OneAction {
    CatalogueAction action;
    CLI::App* parser = nullptr;
    std::string source;
    std::string type;
    std::string directory;
    std::string target;
    std::string separator;
    bool json = false;
    CLI::Option* separatorOption = nullptr;
    CLI::Option* directoryOption = nullptr;
};

}  // namespace

struct CatalogueOptions::Parsers {
    CLI::App* catalogue = nullptr;
    // The order must match texts in the constructor, which pairs names and descriptions with
    // actions by index: entry 2 is exportCsv and gets "export".
    std::array<OneAction, 4> actions{{{CatalogueAction::show},
                                      {CatalogueAction::check},
                                      {CatalogueAction::exportCsv},
                                      {CatalogueAction::importCsv}}};
};

CatalogueOptions::CatalogueOptions(CLI::App& app, const std::string& defaultSeparator)
    : parsers_(std::make_unique<Parsers>()) {
    parsers_->catalogue = app.add_subcommand(
        "catalogue",
        "Каталоги кабелей: показать таблицу с подписями, проверить, выгрузить в CSV и загрузить из CSV.\n"
        "Пример: cablesel-cli catalogue check ZV-1");
    // Exactly one action has to follow "catalogue"; read() counts on finding it.
    parsers_->catalogue->require_subcommand(1);
    parsers_->catalogue->footer(kExitStatuses);
    const std::string sourceHelp =
        "Тип кабеля (" + typeNames() + ": его каталог в папке каталогов, как его читает расчёт) или файл каталога";
    const struct {
        const char* name;
        const char* description;
    } texts[] = {
        {"show",
         "Каталог таблицей: строка, слот, блок номиналов, группа волокон и каждое значение с названием и "
         "единицей; отмечены строки, которые подбор просматривает. Пример: cablesel-cli catalogue show ZV-1"},
        {"check",
         "Проверка каталога: все ошибки (код 1) и предупреждения со строкой и полем. Пример: cablesel-cli "
         "catalogue check zv1.txt --type ZV-1"},
        {"export", "Каталог в таблицу CSV (UTF-8, \";\"). Пример: cablesel-cli catalogue export ZV-1 --csv zv1.csv"},
        {"import",
         "Таблица CSV в файл каталога: строки раскладываются по блокам номиналов и группам волокон, "
         "проверяются и записываются, только если ошибок нет. Пример: cablesel-cli catalogue import "
         "zv1.csv --type ZV-1 --output zv1.txt"},
    };
    // The option set differs by action. Import requires --type and has no --catalogue-dir, only
    // export and import take a target, and export has no --json.
    for (std::size_t i = 0; i < parsers_->actions.size(); ++i) {
        OneAction& a = parsers_->actions[i];
        // Has to be set before capture_default_str below, which copies the bound string's current
        // value into the help.
        a.separator = defaultSeparator;
        a.parser = parsers_->catalogue->add_subcommand(texts[i].name, texts[i].description);
        const bool import = a.action == CatalogueAction::importCsv;
        a.parser->add_option("source", a.source, import ? "Таблица CSV" : sourceHelp)->required();
        CLI::Option* type = a.parser->add_option(
            "--type", a.type,
            "Тип кабеля файла: " + typeNames() + (import ? "" : " (не нужен, если имя файла — имя каталога типа)"));
        if (import) type->required();
        if (!import)
            a.directoryOption = a.parser->add_option("--catalogue-dir", a.directory,
                                                     "Папка с файлами каталогов (по умолчанию как у расчёта)");
        if (a.action == CatalogueAction::exportCsv)
            a.parser->add_option("--csv", a.target, "Файл CSV, который будет записан")->required();
        if (import)
            a.parser->add_option("--output", a.target, "Файл каталога, который будет записан (атомарно)")->required();
        a.separatorOption = a.parser
                                ->add_option("--decimal-separator", a.separator,
                                             "Десятичный разделитель чисел в выводе и в CSV (по умолчанию из локали)")
                                ->capture_default_str();
        if (a.action != CatalogueAction::exportCsv)
            a.parser->add_flag("--json", a.json, "Результат одним объектом JSON");
        a.parser->footer(kExitStatuses);
    }
}

CatalogueOptions::~CatalogueOptions() = default;

bool CatalogueOptions::chosen() const { return parsers_->catalogue->parsed(); }

// Call it only after parsing and when chosen() is true. Otherwise no action is marked as parsed
// and the pointer dereferenced below is null.
CatalogueCommand CatalogueOptions::read() const {
    const OneAction* chosen = nullptr;
    for (const OneAction& a : parsers_->actions)
        if (a.parser->parsed()) chosen = &a;
    CatalogueCommand command;
    command.action = chosen->action;
    command.json = chosen->json;
    if (!isUsableDecimalSeparator(chosen->separator))
        throw UsageError("Значение --decimal-separator \"" + chosen->separator +
                         "\": десятичный разделитель должен быть одним знаком, не цифрой, знаком числа или буквой e");
    command.decimalSeparator = chosen->separator;
    command.target = chosen->target;

    std::optional<CableType> type;
    // An empty string stands for a --type that was not given; the type is then worked out further
    // down.
    if (!chosen->type.empty()) {
        type = typeNamed(chosen->type);
        if (!type) throw UsageError("Значение --type \"" + chosen->type + "\": известны " + typeNames());
    }
    // Import takes its source as a path in every case, so a table file named like a cable type is
    // not looked up in the catalogue folder.
    if (chosen->action == CatalogueAction::importCsv) {
        command.type = *type;
        command.source = chosen->source;
        return command;
    }
    // A source that equals a type name means the type, even if a file of that name exists;
    // "./ZV-1" would be read as a file, since the text differs. Repeating the same type in --type
    // is accepted.
    if (const std::optional<CableType> named = typeNamed(chosen->source)) {
        if (type && *type != *named)
            throw UsageError("Тип " + chosen->source + " и --type " + chosen->type + " не совпадают");
        command.type = *named;
        // The count shows whether the option was given at all, and the default folder is probed
        // only when it was not. That default may be an empty path, and joining the file name to it
        // leaves a name relative to the working directory.
        const std::filesystem::path directory = chosen->directoryOption->count() > 0
                                                    ? std::filesystem::path(chosen->directory)
                                                    : defaultCatalogueDirectory();
        command.source = directory / catalogueFileName(*named);
        return command;
    }
    // With a file as the source the folder would have no effect, so it is refused instead of being
    // dropped silently.
    if (chosen->directoryOption->count() > 0)
        throw UsageError("--catalogue-dir нужен только с типом кабеля, а не с файлом " + chosen->source);
    command.source = chosen->source;
    // An explicit --type wins over the file name, which is consulted only when the type is still
    // unknown.
    if (!type) type = typeOfFileName(command.source);
    if (!type)
        throw UsageError("Тип кабеля файла " + chosen->source + " не ясен из его имени: укажите --type (" +
                         typeNames() + ")");
    command.type = *type;
    return command;
}

}  // namespace cablesel::cli
