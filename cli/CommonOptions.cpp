/*
 * Declares the inputs shared by the calculation and the analyses, bound to the caller's
 * CommandOptions. The constructor registers the options, and RequestInputs decides which of them a
 * command gets. Parsing then writes straight into the bound strings and flags. finish() has to run
 * after that: it picks the catalogue folder and converts the method's inputs. Those numbers are
 * kept as text until then, because the decimal separator they are read with is itself an option.
 */
#include "cli/CommonOptions.h"

#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "CableselVersion.h"
#include "cli/BatchInput.h"
#include "cli/CatalogueDirectory.h"
#include "engine/CableType.h"
#include "engine/CalculationMethod.h"
#include "engine/NumberText.h"
#include "engine/TerrainKind.h"

namespace cablesel::cli {
namespace {

// Follows the CLI11 validator convention: an empty string accepts the value, and other text is the
// error shown to the user.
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

// Supplies the allowed values for the parser's membership check. It reads the same tables as
// definitionByKey, so a key the parser lets through is found there.
template <typename Definitions>
std::vector<std::string> keysOf(const Definitions& definitions) {
    std::vector<std::string> keys;
    keys.reserve(std::size(definitions));
    for (const auto& definition : definitions) keys.emplace_back(definition.key);
    return keys;
}

// Returns a reference into the table passed in, so that table must outlive the result; a temporary
// would leave it dangling.
template <typename Definitions>
const auto& definitionByKey(const Definitions& definitions, std::string_view key) {
    for (const auto& definition : definitions)
        if (definition.key == key) return definition;
    return definitions.front();  // the parser's check admits only the keys
}

}  // namespace

// Takes the defaults from a fresh MethodInputs, so the help shows the values that apply when an
// option is absent. The two key strings are filled first because capture_default_str copies what
// they hold at that moment. For the numeric options default_str only sets the help text; their
// optional strings stay empty unless the user gives a value.
void CommonOptions::addMethodOptions(CLI::App& app) {
    const MethodInputs defaults;
    method_ = std::string(calculationMethodDefinition(defaults.method).key);
    voltageClass_ = std::string(voltageClassDefinition(defaults.voltageClass).key);
    // The help shows these defaults with a point, as the separator is not yet known while options
    // are being declared.
    const auto number = [](double value) { return formatGeneral(value, "."); };
    app.add_option("--method", method_,
                   "Методика расчёта: catalogue — методика каталога, pue7 — по ПУЭ-7, гл. 2.5 (интерполяция таблиц, "
                   "коэффициенты надёжности и перегрузки)")
        ->capture_default_str()
        ->check(CLI::IsMember(keysOf(kCalculationMethods)));
    std::string classes;
    for (const VoltageClassDefinition& definition : kVoltageClasses)
        classes += (classes.empty() ? "" : ", ") + std::string(definition.key) + " — " + std::string(definition.name);
    // Holds every option that finishMethod refuses under another method. A new pue7 option has to
    // be added here too, or it would be ignored without a message when the method is catalogue.
    codeMethodOptions_ = {
        app.add_option("--voltage-class", voltageClass_, "Класс напряжения линии (только pue7): " + classes)
            ->capture_default_str()
            ->check(CLI::IsMember(keysOf(kVoltageClasses))),
        app.add_flag("--multi-circuit", multiCircuit_, "Двухцепные или многоцепные опоры (только pue7)"),
        app.add_option("--gamma-wind", gammaWind_, "Региональный коэффициент γp по ветру, от 1 до 1,3 (только pue7)")
            ->type_name("NUMBER")
            ->default_str(number(defaults.windRegionalFactor)),
        app.add_option("--gamma-ice", gammaIce_, "Региональный коэффициент γp по гололёду, от 1 до 1,5 (только pue7)")
            ->type_name("NUMBER")
            ->default_str(number(defaults.iceRegionalFactor)),
        app.add_option("--ice-temperature", iceTemperature_,
                       "Температура при гололёде и ветре, °C: -5, -10 или -15 (только pue7)")
            ->type_name("NUMBER")
            ->default_str(number(defaults.iceWindTemperature)),
        app.add_option("--max-temperature", maxTemperature_, "Наибольшая температура, °C, от +20 до +60 (только pue7)")
            ->type_name("NUMBER")
            ->default_str(number(defaults.highestTemperature)),
        app.add_option("--min-temperature", minTemperature_, "Наименьшая температура, °C, от -70 до -5 (только pue7)")
            ->type_name("NUMBER")
            ->default_str(number(defaults.lowestTemperature)),
    };
}

void CommonOptions::finishMethod() {
    MethodInputs& inputs = options_.texts.method;
    inputs.method = definitionByKey(kCalculationMethods, method_).method;
    if (inputs.method != CalculationMethod::pue7) {
        // Counts occurrences and not values, so even --voltage-class repeating its own default is
        // refused without pue7.
        for (const CLI::Option* option : codeMethodOptions_)
            if (option->count() > 0)
                throw UsageError("Параметр " + option->get_name() + " действует только с --method pue7");
        // The remaining inputs keep the values they had; only the method itself has been set.
        return;
    }
    // Reading the separator here, after parsing, makes its position on the command line
    // irrelevant: it may follow the numbers it applies to.
    const std::string& separator = options_.calculation.decimalSeparator;
    inputs.voltageClass = definitionByKey(kVoltageClasses, voltageClass_).voltageClass;
    inputs.multiCircuit = multiCircuit_;
    inputs.windRegionalFactor = realOption("--gamma-wind", gammaWind_, inputs.windRegionalFactor, separator);
    inputs.iceRegionalFactor = realOption("--gamma-ice", gammaIce_, inputs.iceRegionalFactor, separator);
    inputs.iceWindTemperature = realOption("--ice-temperature", iceTemperature_, inputs.iceWindTemperature, separator);
    inputs.highestTemperature = realOption("--max-temperature", maxTemperature_, inputs.highestTemperature, separator);
    inputs.lowestTemperature = realOption("--min-temperature", minTemperature_, inputs.lowestTemperature, separator);
}

// Keeps a reference to the options and binds the parser to their fields, so they must outlive
// both. A route gets no --span, --height or --batch, and a report gets neither --json nor --batch.
// The flag design is therefore true for a report as well.
CommonOptions::CommonOptions(CLI::App& app, CommandOptions& o, RequestInputs inputs) : options_(o) {
    const bool design = inputs != RequestInputs::route;
    // Collects the options that make up one request, eight when design is true, matching the eight
    // fields of a batch line. They are needed again for the exclusion at the end.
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
    addMethodOptions(app);
    // The help shows the separator already stored in the options, so the caller has to put its
    // default there before constructing this object.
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
    // The line limit in the help comes from the constant in BatchInput, so the text follows a
    // change of the limit.
    CLI::Option* batch = app.add_option(
        "--batch", o.batchFile,
        "Файл запросов: в строке 8 полей через табуляцию (пролёт, стрела провиса, ветровой район, гололёдный район, "
        "тип кабеля, число волокон, тип местности, высота подвеса); \"-\" — стандартный ввод. Строка длиннее " +
            std::to_string(BatchInput::kMaxBatchLineBytes) + " байт получает запись об ошибке. Вывод: JSON Lines");
    // Giving --batch together with one of the request inputs is a parsing error, since each line
    // of the file brings its own. The method options, the catalogue folder and the separator are
    // not excluded and can accompany a batch.
    for (CLI::Option* option : request) batch->excludes(option);
}

bool CommonOptions::separatorGiven() const { return separator_->count() > 0; }

// A folder given on the command line is taken as it is; the file system is probed only for the
// default. finishMethod may throw UsageError, and by then the folder has already been stored.
void CommonOptions::finish() {
    options_.calculation.catalogueDirectory =
        catalogue_->count() > 0 ? std::filesystem::path(catalogueDirectory_) : defaultCatalogueDirectory();
    finishMethod();
}

}  // namespace cablesel::cli
