#include "cli/Options.h"

#include <iostream>
#include <sstream>
#include <utility>

#include <CLI/CLI.hpp>

#include "CableselVersion.h"
#include "cli/BatchInput.h"
#include "cli/CatalogueDirectory.h"
#include "engine/CableType.h"
#include "engine/NumberText.h"
#include "engine/TerrainKind.h"

namespace cablesel::cli {
namespace {

std::string checkSeparator(const std::string& text) {
    return isUsableDecimalSeparator(text)
               ? std::string()
               : "десятичный разделитель должен быть одним знаком, не цифрой, знаком числа или буквой e";
}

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

// The names as the engine spells them, for the help: "ZV-1, ZV-2, ...".
template <typename Definitions>
std::string namesOf(const Definitions& definitions, std::string_view quote = {}) {
    std::string names;
    for (const auto& definition : definitions) {
        if (!names.empty()) names += ", ";
        names.append(quote).append(definition.name).append(quote);
    }
    return names;
}

}  // namespace

ParsedCommand parseCommandLine(int argc, char** argv, const std::string& localeDecimalSeparator) {
    ParsedCommand parsed;
    CommandOptions& o = parsed.options;
    // The locale's separator passes the same check as the option's.
    const bool localeSeparatorUsable = isUsableDecimalSeparator(localeDecimalSeparator);
    o.calculation.decimalSeparator = localeSeparatorUsable ? localeDecimalSeparator : ".";
    std::string catalogueDirectory;

    CLI::App app("Выбор самонесущего оптического кабеля для воздушных линий: расчёт по ПУЭ-7, гл. 2.5.",
                 "cablesel-cli");
    app.set_version_flag("--version", "cablesel-cli " CABLESEL_VERSION);
    app.footer(exitStatusList());
    CLI::Option* request[] = {
        app.add_option("--span", o.texts.span, "Введите максимальное расстояние между опорами, м")
            ->capture_default_str(),
        app.add_option("--sag", o.texts.sagPercent, "Введите стрелу провиса (при t=20С), % от длины между опорами")
            ->capture_default_str(),
        app.add_option("--wind-region", o.texts.windRegion, "Район по ветровому давлению, согласно карте")
            ->capture_default_str(),
        app.add_option("--icing-region", o.texts.icingRegion, "Район по гололеду, согласно карте")
            ->capture_default_str(),
        app.add_option("--cable-type", o.texts.cableType, "Тип подвесного кабеля: " + namesOf(kCableTypes))
            ->capture_default_str(),
        app.add_option("--fibres", o.texts.fibreCount, "Число волокон в кабеле")->capture_default_str(),
        app.add_option("--terrain", o.texts.terrain, "Тип местности: " + namesOf(kTerrains, "\""))
            ->capture_default_str(),
        app.add_option("--height", o.texts.suspensionHeight, "Высота подвеса, м")->capture_default_str(),
    };
    CLI::Option* catalogueOption =
        app.add_option("--catalogue-dir", catalogueDirectory,
                       "Папка с файлами каталогов (по умолчанию рабочая папка, а если в ней нет ни одного каталога — "
                       "каталоги установленной программы, " CABLESEL_CATALOGUES_FROM_BINDIR " от папки cablesel-cli)");
    CLI::Option* separatorOption =
        app.add_option("--decimal-separator", o.calculation.decimalSeparator,
                       "Десятичный разделитель чисел на входе и в показанных значениях (по умолчанию из локали)")
            ->capture_default_str()
            ->check(checkSeparator);
    app.add_flag("--json", o.json, "Результат одним объектом JSON");
    CLI::Option* batch = app.add_option(
        "--batch", o.batchFile,
        "Файл запросов: в строке 8 полей через табуляцию (пролёт, стрела провиса, ветровой район, гололёдный район, "
        "тип кабеля, число волокон, тип местности, высота подвеса); \"-\" — стандартный ввод. Строка длиннее " +
            std::to_string(BatchInput::kMaxBatchLineBytes) + " байт получает запись об ошибке. Вывод: JSON Lines");
    for (CLI::Option* option : request) batch->excludes(option);

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& done) {
        // Help and version go out through the caller, who checks the write.
        std::ostringstream text;
        parsed.exitStatus = app.exit(done, text, std::cerr);
        parsed.output = text.str();
        return parsed;
    } catch (const CLI::ParseError& error) {
        app.exit(error);
        parsed.exitStatus = kExitBadUsage;
        return parsed;
    }
    if (!localeSeparatorUsable && separatorOption->count() == 0)
        std::cerr << "Десятичный разделитель локали \"" << localeDecimalSeparator
                  << "\" не годится для чисел, вместо него используется \".\"\n";
    o.calculation.catalogueDirectory =
        catalogueOption->count() > 0 ? std::filesystem::path(catalogueDirectory) : defaultCatalogueDirectory();
    return parsed;
}

}  // namespace cablesel::cli
