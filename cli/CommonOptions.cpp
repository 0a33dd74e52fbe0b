#include "cli/CommonOptions.h"

#include <string>
#include <string_view>
#include <vector>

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

CommonOptions::CommonOptions(CLI::App& app, CommandOptions& o, RequestInputs inputs) : options_(o) {
    const bool design = inputs != RequestInputs::route;
    std::vector<CLI::Option*> request;
    if (design)
        request.push_back(app.add_option("--span", o.texts.span, "Введите максимальное расстояние между опорами, м")
                              ->capture_default_str());
    request.push_back(
        app.add_option("--sag", o.texts.sagPercent, "Введите стрелу провиса (при t=20С), % от длины между опорами")
            ->capture_default_str());
    request.push_back(app.add_option("--wind-region", o.texts.windRegion, "Район по ветровому давлению, согласно карте")
                          ->capture_default_str());
    request.push_back(app.add_option("--icing-region", o.texts.icingRegion, "Район по гололеду, согласно карте")
                          ->capture_default_str());
    request.push_back(
        app.add_option("--cable-type", o.texts.cableType, "Тип подвесного кабеля: " + namesOf(kCableTypes))
            ->capture_default_str());
    request.push_back(app.add_option("--fibres", o.texts.fibreCount, "Число волокон в кабеле")->capture_default_str());
    request.push_back(app.add_option("--terrain", o.texts.terrain, "Тип местности: " + namesOf(kTerrains, "\""))
                          ->capture_default_str());
    if (design)
        request.push_back(
            app.add_option("--height", o.texts.suspensionHeight, "Высота подвеса, м")->capture_default_str());
    catalogue_ =
        app.add_option("--catalogue-dir", catalogueDirectory_,
                       "Папка с файлами каталогов (по умолчанию рабочая папка, а если в ней нет ни одного каталога — "
                       "каталоги установленной программы, " CABLESEL_CATALOGUES_FROM_BINDIR " от папки cablesel-cli)");
    separator_ =
        app.add_option("--decimal-separator", o.calculation.decimalSeparator,
                       "Десятичный разделитель чисел на входе и в показанных значениях (по умолчанию из локали)")
            ->capture_default_str()
            ->check(checkSeparator);
    // A report is written to its files.
    if (inputs == RequestInputs::report) return;
    app.add_flag("--json", o.json, "Результат одним объектом JSON");
    // One route is one file.
    if (!design) return;
    CLI::Option* batch = app.add_option(
        "--batch", o.batchFile,
        "Файл запросов: в строке 8 полей через табуляцию (пролёт, стрела провиса, ветровой район, гололёдный район, "
        "тип кабеля, число волокон, тип местности, высота подвеса); \"-\" — стандартный ввод. Строка длиннее " +
            std::to_string(BatchInput::kMaxBatchLineBytes) + " байт получает запись об ошибке. Вывод: JSON Lines");
    for (CLI::Option* option : request) batch->excludes(option);
}

bool CommonOptions::separatorGiven() const { return separator_->count() > 0; }

void CommonOptions::finish() {
    options_.calculation.catalogueDirectory =
        catalogue_->count() > 0 ? std::filesystem::path(catalogueDirectory_) : defaultCatalogueDirectory();
}

}  // namespace cablesel::cli
