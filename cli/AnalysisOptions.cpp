/*
 * Turns the options typed after an analysis subcommand into the parameter structures that the
 * analyses take. Work runs in two stages on the same object: addOptions binds its text members to
 * the CLI11 parser, and once parsing has filled them, parameters() converts the texts with the
 * decimal separator and runs the analysis's own check. The parser keeps references to those
 * members, so a subcommand has to stay alive and in place from addOptions until parsing is over.
 * Two option groups are shared between subcommands, and a bad value leaves as UsageError with its
 * final text.
 */
#include "cli/AnalysisOptions.h"

#include <CLI/CLI.hpp>

#include "CableselVersion.h"
#include "engine/EngineError.h"
#include "engine/NumberText.h"

namespace cablesel::cli {
namespace {

using OptionText = std::optional<std::string>;

// Binds the option as text, not as a number, so CLI11 converts nothing and a value with a decimal
// comma gets through. An option that is not given leaves the text empty, which is how the readers
// below tell "not given" from any typed value.
CLI::Option* addNumberOption(CLI::App& app, const std::string& flag, OptionText& text, const std::string& help,
                             const std::string& typeName) {
    return app.add_option(flag, text, help)->type_name(typeName);
}

// default_str changes only what the help shows; the bound text stays empty. The reader has to
// supply the same fallback itself, which is why adding and reading both start from a
// default-constructed parameter structure.
CLI::Option* addNumberOption(CLI::App& app, const std::string& flag, OptionText& text, const std::string& help,
                             const std::string& typeName, double fallback, std::string_view shownSeparator) {
    return addNumberOption(app, flag, text, help, typeName)->default_str(formatGeneral(fallback, shownSeparator));
}

}  // namespace

// The fallback is returned without parsing, so it needs no valid text. Any EngineError of the
// parser becomes a UsageError that names the flag and quotes the text as typed.
double realOption(const char* flag, const std::optional<std::string>& text, double fallback,
                  std::string_view separator) {
    if (!text) return fallback;
    try {
        return parseRealText(*text, separator);
    } catch (const EngineError& error) {
        // Overflow is told apart by comparing the message with kOverflowText, so the parser has to
        // raise exactly that text. Otherwise a number that is too large would be reported as not
        // being a number.
        if (error.message() == kOverflowText)
            throw UsageError(std::string("Значение ") + flag + " \"" + *text + "\" слишком велико");
        throw UsageError(std::string("Значение ") + flag + " \"" + *text +
                         "\" не является числом (десятичный разделитель \"" + std::string(separator) + "\")");
    }
}

namespace {

// A whole number needs no separator. Unlike realOption, every EngineError gives the same message
// here.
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
    // Returns a copy of the parameters so that a check can stand inside a return or an assignment.
    // The error changes type only: callers of parameters() have to handle UsageError alone, and
    // the text of the check is passed on without a flag name.
    try {
        check(parameters);
    } catch (const EngineError& error) {
        throw UsageError(error.message());
    }
    return parameters;
}

// The subcommand without options of its own: its empty structure still matters, because its type
// selects the rating table inside the DesignAnalysis alternative.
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
        // The shown defaults come from the same structure that read() falls back to, so the help
        // and the calculation agree when a default changes.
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
        // Starts from the defaults and replaces each field by its option, or by itself when the
        // option is absent. The flag names serve the error texts and have to match those in add().
        // The check is left to the caller, since a stringing table adds its rating and a route its
        // clearance before checking.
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
    // The order matters: read() returns a whole new structure, so the rating is put in afterwards,
    // and the check comes last to see the complete set.
    AnalysisParameters parameters(std::string_view separator) const override {
        std::optional<double> rating;
        // The fallback 0 is not used, because the text is known to be present. Without --rating
        // the optional stays empty, which stands for the cable chosen by the calculation.
        if (rating_) rating = realOption("--rating", rating_, 0, separator);
        StringingParameters p = temperatures_.read(separator);
        p.rating = rating;
        return checked(p, checkStringingParameters);
    }

private:
    OptionText rating_;
    TemperatureOptions temperatures_;
};

// Raised by SagRangeOptions::read, thus for sag-window without --clearance and for a report that
// asks for the sag window without it.
constexpr const char* kNoClearanceText = "Не указан требуемый габарит до земли (--clearance, м)";

// The clearance, the ground and the range of sags of a sag window, for the
// sag window itself and for a report.
class SagRangeOptions {
public:
    // The help of the clearance is passed in because it is obligatory for sag-window but depends
    // on the requested parts in a report. For the same reason the option is not marked as required
    // for the parser; read() insists on it instead.
    void add(CLI::App& app, std::string_view shownSeparator, const std::string& clearanceHelp) {
        const SagWindowParameters defaults;
        addNumberOption(app, "--clearance", clearance_, clearanceHelp, "M");
        addNumberOption(app, "--ground-rise", groundRise_,
                        "На сколько земля в середине пролёта выше, чем у опор, м (ниже — отрицательное число)", "M",
                        defaults.groundRise, shownSeparator);
        addNumberOption(app, "--sag-from", sagFrom_, "Начало диапазона стрелы провиса (при t=20С), % от пролёта",
                        "PERCENT", defaults.sagFrom, shownSeparator);
        addNumberOption(app, "--sag-to", sagTo_, "Конец диапазона стрелы провиса, % от пролёта (не больше 100)",
                        "PERCENT", defaults.sagTo, shownSeparator);
    }
    bool clearanceGiven() const { return clearance_.has_value(); }
    // Read and checked; the clearance must be given.
    SagWindowParameters read(std::string_view separator) const {
        // Tested before anything is converted, so a missing clearance is reported first even when
        // another value is malformed too.
        if (!clearance_) throw UsageError(kNoClearanceText);
        SagWindowParameters p = readUnchecked(separator);
        p.clearance = realOption("--clearance", clearance_, 0, separator);
        return checked(p, checkSagWindowParameters);
    }
    // The ground and the range as given, without a clearance.
    SagWindowParameters readUnchecked(std::string_view separator) const {
        // Here an error can come only from a text that is not a usable number;
        // checkSagWindowParameters is not run. The clearance in the result is just the structure's
        // default, so a caller must not treat it as a given value.
        SagWindowParameters p;
        p.groundRise = realOption("--ground-rise", groundRise_, p.groundRise, separator);
        p.sagFrom = realOption("--sag-from", sagFrom_, p.sagFrom, separator);
        p.sagTo = realOption("--sag-to", sagTo_, p.sagTo, separator);
        return p;
    }

private:
    OptionText clearance_, groundRise_, sagFrom_, sagTo_;
};

class SagWindowCommand final : public AnalysisSubcommand {
public:
    const char* name() const override { return "sag-window"; }
    const char* description() const override {
        return "Стрела провиса при монтаже на существующих опорах: кабель выдерживает нагрузку и сохраняет габарит.\n"
               "Пример: cablesel-cli sag-window --clearance 6 --height 10 --sag-to 5";
    }
    void addOptions(CLI::App& app, std::string_view shownSeparator) override {
        range_.add(app, shownSeparator, "Требуемый габарит до земли, м (обязательный, больше 0)");
    }
    AnalysisParameters parameters(std::string_view separator) const override { return range_.read(separator); }

private:
    SagRangeOptions range_;
};

// Takes its spans and heights from a pole list, which is why inputs() differs from the default.
// The list is not opened here: only its name is handed on.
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
        // A required positional argument, so a plain string is enough: parsing fails before
        // parameters() could meet it unset.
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
        // Assigned only when given, so that without the option the clearance keeps the default of
        // RouteParameters.
        if (clearance_) route.parameters.clearance = realOption("--clearance", clearance_, 0, separator);
        route.parameters.stringing = temperatures_.read(separator);
        // Checks the clearance and the stringing values together, so it has to follow both
        // assignments; temperatures_.read() has checked nothing yet.
        route.parameters = checked(route.parameters, checkRouteParameters);
        return route;
    }

private:
    std::string file_;
    OptionText clearance_;
    TemperatureOptions temperatures_;
};

// The parts a report may add, as --with names them.
struct ReportPartName {
    // Pairs a name with the flag it switches on through a pointer to member. The table feeds both
    // the list of accepted names and the assignment in parameters(), so a new row is enough for
    // both; the help text of --with is written out separately.
    const char* name;
    bool ReportParts::*part;
};
constexpr ReportPartName kReportPartNames[] = {
    {"stringing", &ReportParts::stringing},
    {"sag-window", &ReportParts::sagWindow},
    {"profile", &ReportParts::spanProfile},
};

// The title block's texts, as the report's options name them.
struct TitleBlockOption {
    // The pointer to member lets one loop bind each row's option directly to its string in the
    // title block. These texts are taken as typed, without conversion or check.
    const char* flag;
    std::string TitleBlock::*text;
    const char* help;
};
const TitleBlockOption kTitleBlockOptions[] = {
    {"--organisation", &TitleBlock::organisation, "Основная надпись: организация"},
    {"--object", &TitleBlock::object, "Основная надпись: наименование объекта"},
    {"--designation", &TitleBlock::designation, "Основная надпись: обозначение документа"},
    {"--stage", &TitleBlock::stage, "Основная надпись: стадия (П, Р, …)"},
    {"--developer", &TitleBlock::developer, "Основная надпись: фамилия в строке «Разраб.»"},
    {"--checker", &TitleBlock::checker, "Основная надпись: фамилия в строке «Пров.»"},
    {"--norm-controller", &TitleBlock::normController, "Основная надпись: фамилия в строке «Н. контр.»"},
    {"--approver", &TitleBlock::approver, "Основная надпись: фамилия в строке «Утв.»"},
    {"--date", &TitleBlock::date, "Основная надпись: дата подписей, как её напечатать (например 18.12.2026)"},
};

// Combines both shared option groups with its own files, parts and title block. Its parameters()
// decides which values have to be present, since that depends on the parts asked for.
class ReportCommand final : public AnalysisSubcommand {
public:
    const char* name() const override { return "report"; }
    const char* description() const override {
        return "Отчёт о расчёте на А4 для проектной документации: исходные данные, климатические коэффициенты, все "
               "промежуточные величины каждой проверенной строки каталога, итог и все кабели группы.\n"
               "Пример: cablesel-cli report --span 80 --pdf отчёт.pdf --with stringing";
    }
    RequestInputs inputs() const override { return RequestInputs::report; }
    std::optional<std::string> helpNote() const override {
        // The macros are joined to the text by literal concatenation, so both have to expand to
        // string literals.
        return "Отчёт составляет модуль программы " CABLESEL_REPORT_MODULE_FILE
               ": cablesel-cli ищет его в своей папке и в папке " CABLESEL_PLUGINS_FROM_BINDIR
               " от неё, без дисплея. Файл записывается целиком или не записывается вовсе; если расчёт не удался, "
               "файлов нет. Код 1 — ещё и когда модуль отчёта не загружается.\n\n";
    }
    void addOptions(CLI::App& app, std::string_view shownSeparator) override {
        app.add_option("--pdf", pdf_, "Файл отчёта PDF (A4, шрифты внутри)")->type_name("FILE");
        app.add_option("--html", html_, "Тот же отчёт одним файлом HTML (графики внутри)")->type_name("FILE");
        std::vector<std::string> names;
        // The accepted names are taken from the table, so the parser refuses an unknown name and
        // parameters() needs no branch for one.
        for (const ReportPartName& part : kReportPartNames) names.emplace_back(part.name);
        // The delimiter splits one argument into several entries, each checked by itself:
        // "stringing,profile" fills with_ with two names.
        app.add_option("--with", with_,
                       "Добавить в отчёт через запятую: stringing — монтажную таблицу, sag-window — подбор "
                       "стрелы провиса (нужен --clearance), profile — профиль пролёта (с --ground-rise и, если "
                       "указан, --clearance)")
            ->type_name("LIST")
            ->delimiter(',')
            ->check(CLI::IsMember(names));
        app.add_option("--poles", poles_,
                       "Добавить в отчёт трассу по списку опор (CSV, как у команды route; габарит по умолчанию — "
                       "--clearance; с stringing — и монтажные таблицы участков)")
            ->type_name("FILE");
        temperatures_.add(app, shownSeparator);
        range_.add(app, shownSeparator,
                   "Требуемый габарит до земли, м (для подбора стрелы провиса и трассы, больше 0)");
        // Binds to the strings inside titleBlock_, so an option that is not given leaves its
        // string as the default TitleBlock has it.
        for (const TitleBlockOption& option : kTitleBlockOptions)
            app.add_option(option.flag, titleBlock_.*option.text, option.help)->type_name("TEXT");
    }
    AnalysisParameters parameters(std::string_view separator) const override {
        // Either file will do, so neither option can be marked as required for the parser, and the
        // rule is enforced here.
        if (!pdf_ && !html_) throw UsageError("Не указан файл отчёта: --pdf FILE или --html FILE");
        // An empty name would write nothing and still report success.
        if (pdf_ && pdf_->empty()) throw UsageError("Не указан файл отчёта: пустое имя после --pdf");
        if (html_ && html_->empty()) throw UsageError("Не указан файл отчёта: пустое имя после --html");
        ReportAnalysis report;
        // An empty string stands for a file that was not asked for, which is the reason an empty
        // typed name has to be refused before this point.
        report.files = {pdf_.value_or(""), html_.value_or("")};
        // The route is switched on by its file alone. It is not among the names of --with, so the
        // flag and the file name are set together.
        if (poles_) {
            report.parts.route = true;
            report.poleListFile = *poles_;
        }
        // With "stringing,profile" the flags stringing and spanProfile become true and sagWindow
        // keeps its default. A name given twice sets the same flag again, without effect.
        for (const std::string& name : with_)
            for (const ReportPartName& part : kReportPartNames)
                if (name == part.name) report.parts.*part.part = true;
        // Read and checked even when no stringing table is asked for, so a bad temperature is an
        // error in any report.
        report.analysis.stringing = checked(temperatures_.read(separator), checkStringingParameters);
        // Three cases: --with sag-window without --clearance enters here and read() raises the
        // missing clearance; --clearance 6 alone enters too, so its value is checked although no
        // sag window is asked for; with neither, the other branch keeps the ground and the range
        // for the span profile.
        if (report.parts.sagWindow || range_.clearanceGiven()) {
            const SagWindowParameters p = range_.read(separator);
            // Filled by position, so the order has to follow the declaration of the target:
            // clearance, ground rise, start and end of the range.
            report.analysis.sagWindow = {p.clearance, p.groundRise, p.sagFrom, p.sagTo};
        } else {
            const SagWindowParameters p = range_.readUnchecked(separator);
            // The empty optional records that no clearance was given, in place of the default that
            // readUnchecked leaves in its result.
            report.analysis.sagWindow = {std::nullopt, p.groundRise, p.sagFrom, p.sagTo};
        }
        report.titleBlock = titleBlock_;
        return report;
    }

private:
    TitleBlock titleBlock_;
    OptionText pdf_, html_, poles_;
    std::vector<std::string> with_;
    TemperatureOptions temperatures_;
    SagRangeOptions range_;
};

}  // namespace

// Each call makes new objects with no option set. They live on the heap, so growing or moving the
// vector leaves the addresses bound by addOptions valid.
std::vector<std::unique_ptr<AnalysisSubcommand>> analysisSubcommands() {
    std::vector<std::unique_ptr<AnalysisSubcommand>> subcommands;
    subcommands.push_back(std::make_unique<Ratings>());
    subcommands.push_back(std::make_unique<Stringing>());
    subcommands.push_back(std::make_unique<SagWindowCommand>());
    subcommands.push_back(std::make_unique<RouteCommand>());
    subcommands.push_back(std::make_unique<ReportCommand>());
    return subcommands;
}

}  // namespace cablesel::cli
