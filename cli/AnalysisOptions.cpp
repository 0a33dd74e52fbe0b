#include "cli/AnalysisOptions.h"

#include <CLI/CLI.hpp>

#include "engine/EngineError.h"
#include "engine/NumberText.h"

namespace cablesel::cli {
namespace {

using OptionText = std::optional<std::string>;

CLI::Option* addNumberOption(CLI::App& app, const std::string& flag, OptionText& text, const std::string& help,
                             const std::string& typeName) {
    return app.add_option(flag, text, help)->type_name(typeName);
}

CLI::Option* addNumberOption(CLI::App& app, const std::string& flag, OptionText& text, const std::string& help,
                             const std::string& typeName, double fallback, std::string_view shownSeparator) {
    return addNumberOption(app, flag, text, help, typeName)->default_str(formatGeneral(fallback, shownSeparator));
}

double realOption(const char* flag, const OptionText& text, double fallback, std::string_view separator) {
    if (!text) return fallback;
    try {
        return parseRealText(*text, separator);
    } catch (const EngineError& error) {
        if (error.message() == kOverflowText)
            throw UsageError(std::string("Значение ") + flag + " \"" + *text + "\" слишком велико");
        throw UsageError(std::string("Значение ") + flag + " \"" + *text +
                         "\" не является числом (десятичный разделитель \"" + std::string(separator) + "\")");
    }
}

int integerOption(const char* flag, const OptionText& text, int fallback) {
    if (!text) return fallback;
    try {
        return parseIntegerText(*text);
    } catch (const EngineError&) {
        throw UsageError(std::string("Значение ") + flag + " \"" + *text + "\" не является целым числом");
    }
}

// The analysis's own check, whose texts say what is wrong.
template <typename Parameters>
Parameters checked(const Parameters& parameters, void (*check)(const Parameters&)) {
    try {
        check(parameters);
    } catch (const EngineError& error) {
        throw UsageError(error.message());
    }
    return parameters;
}

class Ratings final : public AnalysisSubcommand {
public:
    const char* name() const override { return "ratings"; }
    const char* description() const override {
        return "Все кабели группы волокон: нагрузки, загрузка, стрелы провиса и итог каждого номинала.\n"
               "Пример: cablesel-cli ratings --span 80 --cable-type QR-2";
    }
    void addOptions(CLI::App&, std::string_view) override {}
    AnalysisParameters parameters(std::string_view) const override { return RatingsParameters{}; }
};

// The temperatures and the wave returns of a stringing table, for the
// stringing table itself and for each section of a route.
class TemperatureOptions {
public:
    void add(CLI::App& app, std::string_view shownSeparator) {
        const StringingParameters defaults;
        addNumberOption(app, "--from", from_, "Начальная температура, °C", "DEGREES", defaults.temperatureFrom,
                        shownSeparator);
        addNumberOption(app, "--to", to_, "Конечная температура, °C (всегда последняя строка)", "DEGREES",
                        defaults.temperatureTo, shownSeparator);
        addNumberOption(app, "--step", step_, "Шаг температуры, °C", "DEGREES", defaults.temperatureStep,
                        shownSeparator);
        addNumberOption(app, "--returns", returns_, "Число возвратов волны после удара у опоры (целое, не меньше 1)",
                        "N")
            ->default_str(std::to_string(defaults.returns));
    }
    // Read, not yet checked.
    StringingParameters read(std::string_view separator) const {
        StringingParameters p;
        p.temperatureFrom = realOption("--from", from_, p.temperatureFrom, separator);
        p.temperatureTo = realOption("--to", to_, p.temperatureTo, separator);
        p.temperatureStep = realOption("--step", step_, p.temperatureStep, separator);
        p.returns = integerOption("--returns", returns_, p.returns);
        return p;
    }

private:
    OptionText from_, to_, step_, returns_;
};

class Stringing final : public AnalysisSubcommand {
public:
    const char* name() const override { return "stringing"; }
    const char* description() const override {
        return "Монтажная таблица: стрела провиса, нагрузка и время возврата волны по температурам.\n"
               "Пример: cablesel-cli stringing --rating 6 --from -30 --to 30 --step 10";
    }
    void addOptions(CLI::App& app, std::string_view shownSeparator) override {
        addNumberOption(app, "--rating", rating_,
                        "Номинал кабеля, кН: первый кабель группы с этим номиналом (по умолчанию выбранный расчётом)",
                        "KN");
        temperatures_.add(app, shownSeparator);
    }
    AnalysisParameters parameters(std::string_view separator) const override {
        std::optional<double> rating;
        if (rating_) rating = realOption("--rating", rating_, 0, separator);
        StringingParameters p = temperatures_.read(separator);
        p.rating = rating;
        return checked(p, checkStringingParameters);
    }

private:
    OptionText rating_;
    TemperatureOptions temperatures_;
};

class SagWindowCommand final : public AnalysisSubcommand {
public:
    const char* name() const override { return "sag-window"; }
    const char* description() const override {
        return "Стрела провиса при монтаже на существующих опорах: кабель выдерживает нагрузку и сохраняет габарит.\n"
               "Пример: cablesel-cli sag-window --clearance 6 --height 10 --sag-to 5";
    }
    void addOptions(CLI::App& app, std::string_view shownSeparator) override {
        const SagWindowParameters defaults;
        addNumberOption(app, "--clearance", clearance_, "Требуемый габарит до земли, м (обязательный, больше 0)", "M");
        addNumberOption(app, "--ground-rise", groundRise_,
                        "На сколько земля в середине пролёта выше, чем у опор, м (ниже — отрицательное число)", "M",
                        defaults.groundRise, shownSeparator);
        addNumberOption(app, "--sag-from", sagFrom_, "Начало диапазона стрелы провиса (при t=20С), % от пролёта",
                        "PERCENT", defaults.sagFrom, shownSeparator);
        addNumberOption(app, "--sag-to", sagTo_, "Конец диапазона стрелы провиса, % от пролёта (не больше 100)",
                        "PERCENT", defaults.sagTo, shownSeparator);
    }
    AnalysisParameters parameters(std::string_view separator) const override {
        if (!clearance_) throw UsageError("Не указан требуемый габарит до земли (--clearance, м)");
        SagWindowParameters p;
        p.clearance = realOption("--clearance", clearance_, 0, separator);
        p.groundRise = realOption("--ground-rise", groundRise_, p.groundRise, separator);
        p.sagFrom = realOption("--sag-from", sagFrom_, p.sagFrom, separator);
        p.sagTo = realOption("--sag-to", sagTo_, p.sagTo, separator);
        return checked(p, checkSagWindowParameters);
    }

private:
    OptionText clearance_, groundRise_, sagFrom_, sagTo_;
};

class RouteCommand final : public AnalysisSubcommand {
public:
    const char* name() const override { return "route"; }
    const char* description() const override {
        return "Трасса по списку опор (CSV): анкерные участки, приведённый пролёт, выбор кабеля, габарит каждого "
               "пролёта, монтажная таблица участка.\n"
               "Пример: cablesel-cli route опоры.csv --clearance 6 --wind-region 3";
    }
    RequestInputs inputs() const override { return RequestInputs::route; }
    void addOptions(CLI::App& app, std::string_view shownSeparator) override {
        app.add_option("FILE", file_,
                       "Список опор: CSV в UTF-8 или Windows-1251, столбцы «Опора», «Пролёт, м», «Высота подвеса, м», "
                       "«Анкерная», «Превышение земли, м», «Габарит, м»")
            ->required();
        addNumberOption(app, "--clearance", clearance_,
                        "Требуемый габарит до земли, м, где его не задаёт столбец «Габарит, м» (больше 0; без него "
                        "такие пролёты не проверяются)",
                        "M");
        temperatures_.add(app, shownSeparator);
    }
    AnalysisParameters parameters(std::string_view separator) const override {
        RouteAnalysis route;
        route.poleListFile = file_;
        if (clearance_) route.parameters.clearance = realOption("--clearance", clearance_, 0, separator);
        route.parameters.stringing = temperatures_.read(separator);
        route.parameters = checked(route.parameters, checkRouteParameters);
        return route;
    }

private:
    std::string file_;
    OptionText clearance_;
    TemperatureOptions temperatures_;
};

}  // namespace

std::vector<std::unique_ptr<AnalysisSubcommand>> analysisSubcommands() {
    std::vector<std::unique_ptr<AnalysisSubcommand>> subcommands;
    subcommands.push_back(std::make_unique<Ratings>());
    subcommands.push_back(std::make_unique<Stringing>());
    subcommands.push_back(std::make_unique<SagWindowCommand>());
    subcommands.push_back(std::make_unique<RouteCommand>());
    return subcommands;
}

}  // namespace cablesel::cli
