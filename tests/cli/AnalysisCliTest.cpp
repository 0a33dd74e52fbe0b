// Runs the analysis subcommands of the built cablesel-cli as a script would,
// and checks what they write against the analyses called directly.
#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "analysis/RatingTable.h"
#include "analysis/SagWindow.h"
#include "analysis/StringingTable.h"
#include "tests/cli/CliRun.h"
#include "tests/support/AnalysisDesigns.h"
#include "tests/support/CatalogueFolder.h"

using namespace cablesel;
using cablesel::testing::CatalogueFolder;
using cablesel::testing::CliRun;
using cablesel::testing::design;
using cablesel::testing::exactText;
using cablesel::testing::kExampleCatalogues;
using cablesel::testing::keysOf;
using cablesel::testing::kLaterRowFault;
using cablesel::testing::kShippedCatalogues;
using cablesel::testing::linesOf;
using cablesel::testing::nothingFits;
using cablesel::testing::runCli;
using cablesel::testing::shippedDesigns;
using cablesel::testing::textsWith;
using Json = nlohmann::ordered_json;
using Args = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// qr1.txt: the example row, limited to 1.65 kN, with a line of zeros in the
// second candidate slot of 16 fibres.
const CalculationOptions kZeroSlot{".", CABLESEL_TEST_DATA_DIR "/zero-slot"};

// The default request with the cable type changed and nothing else.
const InputTexts kQr1 = textsWith([](InputTexts& t) { t.cableType = "QR-1"; });

// A request that the example catalogue refuses, and one that it carries.
const std::string kTooManyFibres = "50\t1\t2\t2\tZV-1\t145\tоткрытая местность\t15";

// The left list is taken by value, so it can be extended and returned without touching the
// caller's. The sums below start from an explicit Args{...}, because a bare braced list cannot be
// an operand.
Args operator+(Args args, const Args& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The texts go in as typed, each as an argument of its own, so blanks inside a value reach the
// program unchanged.
Args requestOptions(const InputTexts& t) {
    return {"--span",         t.span,        "--sag",        t.sagPercent,      "--wind-region", t.windRegion,
            "--icing-region", t.icingRegion, "--cable-type", t.cableType,       "--fibres",      t.fibreCount,
            "--terrain",      t.terrain,     "--height",     t.suspensionHeight};
}

// The eight fields stand in the order the batch format expects: span, sag, wind and icing regions,
// cable type, fibres, terrain, height. The line end is left to the caller, which lets a test mix
// \n and \r\n.
std::string batchLine(const InputTexts& t) {
    return t.span + '\t' + t.sagPercent + '\t' + t.windRegion + '\t' + t.icingRegion + '\t' + t.cableType + '\t' +
           t.fibreCount + '\t' + t.terrain + '\t' + t.suspensionHeight;
}

// The results are compared bit for bit with a direct call, so a number that lost digits on its way
// through the command line would compute a different table.
Args stringingOptions(const StringingParameters& p) {
    Args args = {"--from", exactText(p.temperatureFrom), "--to",      exactText(p.temperatureTo),
                 "--step", exactText(p.temperatureStep), "--returns", std::to_string(p.returns)};
    // Passed on only when set: without --rating the program searches for a cable, and that is a
    // different path from being given one.
    if (p.rating) args = args + Args{"--rating", exactText(*p.rating)};
    return args;
}

// All four options are written out even where they equal the defaults, so these runs compare the
// figures and do not depend on the program's own defaults.
Args sagWindowOptions(const SagWindowParameters& p) {
    return {"--clearance", exactText(p.clearance), "--ground-rise", exactText(p.groundRise),
            "--sag-from",  exactText(p.sagFrom),   "--sag-to",      exactText(p.sagTo)};
}

// What the command writes with --json, run in the catalogue folder.
Json jsonOf(const Args& args, const CalculationOptions& catalogues) {
    // --json comes last, after the subcommand's name; placed before it, the option is refused, as
    // a test below shows.
    const CliRun run = runCli(args + Args{"--json"}, catalogues.catalogueDirectory);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Text that is not valid JSON throws here and fails the test at once.
    return Json::parse(run.out);
}

// Works for an optional of any type that JSON can hold: here a verdict's text and a sag. A missing
// value is written as null under its key, not left out.
Json orNull(const auto& optional) { return optional ? Json(*optional) : Json(nullptr); }

// The numbers bit for bit, under the keys the issue names, in its order.
void expectRatingTable(const Json& json, const RatingTable& table) {
    // The JSON type keeps its keys in the order they were written, so this comparison covers the
    // order too. calculationError is the one key that comes and goes: it stands between the
    // verdict and the rows when the calculation failed.
    Args keys = {"ok", "verdict"};
    if (table.calculationError) keys.push_back("calculationError");
    keys.push_back("rows");
    EXPECT_EQ(keysOf(json), keys);
    EXPECT_EQ(json["ok"], true);
    EXPECT_EQ(json["verdict"], orNull(table.verdict));
    if (table.calculationError) {
        EXPECT_EQ(json["calculationError"], *table.calculationError);
    }

    // Pairs each key with the field that it prints, so one loop can check the figures and collect
    // the expected keys. These four come from the catalogue and are there even for a row that
    // could not be calculated.
    const std::pair<const char*, double RatingRow::*> catalogueValues[] = {
        {"rating", &RatingRow::rating},
        {"maxPermissibleLoad", &RatingRow::maxPermissibleLoad},
        {"diameter", &RatingRow::diameter},
        {"massPerKm", &RatingRow::massPerKm},
    };
    // The calculated figures, in the order they are written. They are listed apart because a row
    // with an error leaves them out altogether.
    const std::pair<const char*, double RatingRow::*> figures[] = {
        {"maxTension", &RatingRow::maxTension},
        {"designTension", &RatingRow::designTension},
        {"utilisationPercent", &RatingRow::utilisationPercent},
        {"supportTension", &RatingRow::supportTension},
        {"supportUtilisationPercent", &RatingRow::supportUtilisationPercent},
        {"longTermLoad", &RatingRow::longTermLoad},
        {"plus5Tension", &RatingRow::plus5Tension},
        {"longTermUtilisationPercent", &RatingRow::longTermUtilisationPercent},
        {"largestSag", &RatingRow::largestSag},
        {"largestVerticalSag", &RatingRow::largestVerticalSag},
    };
    // The loop indexes both lists with one counter, so their sizes have to agree before it starts.
    ASSERT_EQ(json["rows"].size(), table.rows.size());
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const RatingRow& row = table.rows[i];
        const Json& r = json["rows"][i];
        SCOPED_TRACE("slot " + std::to_string(row.slot));
        Args rowKeys = {"slot"};
        EXPECT_EQ(r["slot"], row.slot);
        for (const auto& [key, value] : catalogueValues) {
            // The expected keys are gathered as the values are checked, which keeps one list of
            // names for both purposes.
            rowKeys.push_back(key);
            EXPECT_EQ(r[key].get<double>(), row.*value) << key;
        }
        // A row whose arithmetic failed has no figures worth printing. The JSON omits them, so
        // that a script cannot mistake zeros for results.
        if (row.status != RatingStatus::error) {
            for (const auto& [key, value] : figures) {
                rowKeys.push_back(key);
                EXPECT_EQ(r[key].get<double>(), row.*value) << key;
            }
        }
        rowKeys.push_back("status");
        EXPECT_EQ(r["status"], ratingStatusName(row.status));
        // The error follows the status, and its key is missing, not null, when the row has none.
        if (row.error) {
            rowKeys.push_back("error");
            EXPECT_EQ(r["error"], *row.error);
        }
        // Comes last, when the expected list is complete. It catches what the single checks
        // cannot: a key too many or one out of place.
        EXPECT_EQ(keysOf(r), rowKeys);
    }
}

// The keys do not vary here: a fault ends the whole stringing table, so there are no rows in error
// to allow for.
void expectStringingTable(const Json& json, const StringingTable& table) {
    EXPECT_EQ(keysOf(json), (Args{"ok", "slot", "rating", "returns", "rows"}));
    EXPECT_EQ(json["ok"], true);
    EXPECT_EQ(json["slot"], table.slot);
    EXPECT_EQ(json["rating"].get<double>(), table.rating);
    EXPECT_EQ(json["returns"], table.returns);
    ASSERT_EQ(json["rows"].size(), table.rows.size());
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const StringingRow& row = table.rows[i];
        const Json& r = json["rows"][i];
        // Each row is held to the same five keys in the same order, units being left to the text
        // output.
        EXPECT_EQ(keysOf(r), (Args{"temperature", "sag", "tension", "supportTension", "waveReturnTime"}));
        EXPECT_EQ(r["temperature"].get<double>(), row.temperature);
        EXPECT_EQ(r["sag"].get<double>(), row.sag) << row.temperature;
        EXPECT_EQ(r["tension"].get<double>(), row.tension) << row.temperature;
        EXPECT_EQ(r["supportTension"].get<double>(), row.supportTension) << row.temperature;
        EXPECT_EQ(r["waveReturnTime"].get<double>(), row.waveReturnTime) << row.temperature;
    }
}

// Absence is written in two ways, and both are fixed here: a bound that does not exist is null
// under its key, while the error key is left out when there is no error.
void expectSagWindow(const Json& json, const SagWindow& window) {
    EXPECT_EQ(keysOf(json), (Args{"ok", "clearance", "groundRise", "rows", "recommended"}));
    EXPECT_EQ(json["ok"], true);
    EXPECT_EQ(json["clearance"].get<double>(), window.clearance);
    EXPECT_EQ(json["groundRise"].get<double>(), window.groundRise);
    ASSERT_EQ(json["rows"].size(), window.rows.size());
    for (size_t i = 0; i < window.rows.size(); ++i) {
        const SagWindowRow& row = window.rows[i];
        const Json& r = json["rows"][i];
        SCOPED_TRACE("slot " + std::to_string(row.slot));
        Args keys = {"slot", "rating", "windows", "tensionFrom", "clearanceTo"};
        if (row.error) keys.push_back("error");
        EXPECT_EQ(keysOf(r), keys);
        EXPECT_EQ(r["slot"], row.slot);
        EXPECT_EQ(r["rating"].get<double>(), row.rating);
        // Each window is written as a pair [from, to]. A row without one has an empty array, so a
        // script can loop over it without a special case.
        Json windows = Json::array();
        for (const SagInterval& w : row.windows) windows.push_back(Json::array({w.from, w.to}));
        EXPECT_EQ(r["windows"], windows);
        EXPECT_EQ(r["tensionFrom"], orNull(row.tensionFrom));
        EXPECT_EQ(r["clearanceTo"], orNull(row.clearanceTo));
        if (row.error) {
            EXPECT_EQ(r["error"], *row.error);
        }
    }
    // The key is there even when nothing can be recommended, and then holds null. The return keeps
    // the checks below from reading fields of a null.
    if (!window.recommended) {
        EXPECT_TRUE(json["recommended"].is_null());
        return;
    }
    const Json& recommended = json["recommended"];
    EXPECT_EQ(keysOf(recommended), (Args{"slot", "rating", "sagPercent"}));
    EXPECT_EQ(recommended["slot"], window.recommended->slot);
    EXPECT_EQ(recommended["rating"].get<double>(), window.recommended->rating);
    EXPECT_EQ(recommended["sagPercent"].get<double>(), window.recommended->sagPercent);
}

// A named request together with the catalogues to run it on, since the same texts give other
// results in another folder.
struct Design {
    std::string what;
    InputTexts texts;
    CalculationOptions catalogues;
};

// Every shipped type, taut and slack, one where nothing fits, and the
// fixtures with a slot of zeros.
std::vector<Design> designs() {
    // Built afresh on each call. The shipped designs share one catalogue folder, while the last
    // two bring fixtures of their own.
    std::vector<Design> list;
    for (const auto& d : shippedDesigns()) list.push_back({d.what, d.texts, kShippedCatalogues});
    list.push_back({"a slot of zeros that the search reaches", InputTexts{}, kLaterRowFault});
    list.push_back({"QR-1 with a slot of zeros", kQr1, kZeroSlot});
    return list;
}

// The number of returns defaults to the library's usual 3. No rating is set, so the cable is left
// to the search.
StringingParameters stringingRange(double from, double to, double step, int returns = 3) {
    StringingParameters p;
    p.temperatureFrom = from;
    p.temperatureTo = to;
    p.temperatureStep = step;
    p.returns = returns;
    return p;
}

// Sets the cable and keeps the default temperatures, the opposite of the helper above.
StringingParameters stringingOf(double rating) {
    StringingParameters p;
    p.rating = rating;
    return p;
}

// The program runs as a process of its own and the library is called here, so the comparison
// covers reading the options and writing the numbers as well as the table.
TEST(CliAnalyses, RatingsJsonIsTheLibrarysTable) {
    for (const Design& d : designs()) {
        SCOPED_TRACE(d.what);
        expectRatingTable(jsonOf(Args{"ratings"} + requestOptions(d.texts), d.catalogues),
                          computeRatingTable(d.texts, d.catalogues));
    }
}

TEST(CliAnalyses, StringingJsonIsTheLibrarysTable) {
    // The designs are joined with parameters first, then all of them go through one loop, so the
    // special ranges get the same checks as the ordinary designs.
    std::vector<std::pair<Design, StringingParameters>> cases;
    for (const Design& d : designs()) {
        // Where the calculation selects none, the weakest by its rating.
        const RatingTable ratings = computeRatingTable(d.texts, d.catalogues);
        // A table in which no row is selected covers two situations: nothing fits, and a search
        // that fails on a faulty row. Without a rating both would end in an error instead of a
        // table to compare.
        const bool selects = std::any_of(ratings.rows.begin(), ratings.rows.end(),
                                         [](const RatingRow& r) { return r.status == RatingStatus::selected; });
        // The first row is the weakest cable. Naming its rating avoids the search, so the fixtures
        // with a slot of zeros still give a table.
        cases.push_back({d, selects ? StringingParameters{} : stringingOf(ratings.rows.front().rating)});
    }
    // The remaining cases each bend one thing: a rating the search would not choose, a fractional
    // step with five returns, an end off the step, and a single temperature. From −7.3 to 4.1 by 3
    // there are four steps up to 1.7 and then the end, 4.1.
    cases.push_back({{"a stronger cable than the selected one", InputTexts{}, kShippedCatalogues}, stringingOf(30)});
    cases.push_back({{"-50 to 50 °C by 2.5, five returns", kQr1, kShippedCatalogues}, stringingRange(-50, 50, 2.5, 5)});
    cases.push_back({{"a range off the step", InputTexts{}, kShippedCatalogues}, stringingRange(-7.3, 4.1, 3)});
    cases.push_back({{"one temperature", InputTexts{}, kShippedCatalogues}, stringingRange(20, 20, 1)});
    for (const auto& [d, parameters] : cases) {
        SCOPED_TRACE(d.what);
        // The same parameters go to both sides, once as option texts and once as doubles.
        expectStringingTable(
            jsonOf(Args{"stringing"} + requestOptions(d.texts) + stringingOptions(parameters), d.catalogues),
            computeStringingTable(d.texts, d.catalogues, parameters));
    }
}

TEST(CliAnalyses, SagWindowJsonIsTheLibrarysWindow) {
    // A bare {10} sets the clearance and leaves the ground rise and the range at the struct's
    // defaults. The cases reach one window, two windows, none, an error at small sags and a faulty
    // row, so each shape of the JSON is written at least once.
    const struct {
        Design design;
        SagWindowParameters parameters;
    } cases[] = {
        {{"window defaults", InputTexts{}, kShippedCatalogues}, {10}},
        {{"clearance out of reach: no window", InputTexts{}, kShippedCatalogues}, {14.9}},
        {{"the ice height step: two windows", design("100", "27", "3", "3", "ZV-1", "16"), kShippedCatalogues}, {21.5}},
        {{"QR-2 on rising ground, a range off the hundredths",
          design("200", "35", "4", "5", "QR-2", "100", "с препятствиями выше опор"), kShippedCatalogues},
         {14, 2, 0.123, 7.777}},
        {{"ZV-2 on 152 m towers: the height limit at small sags", design("80", "152", "2", "2", "ZV-2", "16"),
          kShippedCatalogues},
         {146}},
        {{"nothing fits", nothingFits(), kShippedCatalogues}, {8}},
        {{"a slot of zeros", InputTexts{}, kLaterRowFault}, {10}},
        {{"QR-1 with a slot of zeros", kQr1, kZeroSlot}, {12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.design.what);
        const InputTexts& texts = c.design.texts;
        // The options name the range in full, digits included: 0.123 and 7.777 have to arrive as
        // the same doubles for the bounds to agree bit for bit.
        expectSagWindow(
            jsonOf(Args{"sag-window"} + requestOptions(texts) + sagWindowOptions(c.parameters), c.design.catalogues),
            computeSagWindow(texts, c.design.catalogues, c.parameters));
    }
}

// The text with "." between digits where it has ",".
std::string withPoints(const std::string& text) {
    // A comma is changed only between two digits, so commas in a sentence stay. "1,65" becomes
    // "1.65". A match uses up both digits, so "1,2,3" would become "1.2,3"; the texts below have
    // no such run. The pattern is compiled once and kept.
    static const std::regex decimalComma("([0-9]),([0-9])");
    return std::regex_replace(text, decimalComma, "$1.$2");
}

// Fixes the text output to the character, column widths included, under a comma, and then derives
// the output under a point from it. A number that ignored the separator would show up in one of
// the two runs.
TEST(CliAnalyses, TextTablesUnderEitherSeparator) {
    // Shared by both rating cases. It is a std::string, so that it can be joined with + between
    // runs of adjacent literals, which the compiler has merged beforehand.
    const std::string kRatingsHeader =
        "                                                                                                          "
        "Длительно\n"
        "                                              Максимальная                                               "
        "допустимая  Растягивающая              Наибольшая    Наибольшая\n"
        "                 Допустимая                  растягивающая  Расчётное            Натяжение  Загрузка  "
        "растягивающая   нагрузка при  Длительная      стрела  вертикальная\n"
        "Строка  Номинал    нагрузка  Диаметр  Масса       нагрузка  натяжение  Загрузка     у опор    у опор       "
        "нагрузка          +5 °C    загрузка     провиса        стрела  Итог\n"
        "             кН          кН       мм  кг/км             кН         кН         %         кН         %          "
        "   кН             кН           %           м             м\n";
    // The expected texts show how gaps are printed: a dash for a figure that was not calculated,
    // and "нет" for a window or bound that does not exist. The error column appears in the sag
    // window's table only when a row has an error.
    const struct {
        const char* what;
        Args args;  // typed with ","
        CalculationOptions catalogues;
        std::string shown;  // under ","
    } cases[] = {
        {"ratings: one fails, the next is selected",
         {"ratings", "--cable-type", "QR-1"},
         kExampleCatalogues,
         "Необходимо выбрать кабель на 4кН\n"
         "\n" +
             kRatingsHeader +
             "     1        3        1,65     10,0  100,0           1,70       1,70     103,4       1,73     105,1     "
             "      1,33           0,61        46,2        2,31          2,13  не проходит\n"
             "     7        4       10,00     10,0  100,0           1,70       1,70      17,0       1,73      17,3     "
             "      9,68           0,61         6,3        2,31          2,13  выбран\n"},
        {"ratings: a row of zeros and no cable",
         {"ratings", "--cable-type", "QR-1"},
         kZeroSlot,
         "Невозможно подобрать необходимый кабель. Измените условия!\n"
         "\n" +
             kRatingsHeader +
             "     1        3        1,65     10,0  100,0           1,70       1,70     103,4       1,73     105,1     "
             "      1,33           0,61        46,2        2,31          2,13  не проходит\n"
             "     7        0        0,00      0,0    0,0              —          —         —          —         —     "
             "         —              —           —           —             —  ошибка: Invalid floating point "
             "operation\n"},
        {"stringing: a step typed with the separator",
         {"stringing", "--cable-type", "QR-1", "--from", "-5", "--to", "5", "--step", "2,5", "--returns", "2"},
         kExampleCatalogues,
         "Кабель на 4 кН (строка 7 каталога), без ветра и гололёда; число возвратов волны: 2\n"
         "\n"
         "                                              Время 2\n"
         "              Стрела             Натяжение  возвратов\n"
         "Температура  провиса  Натяжение     у опор      волны\n"
         "         °C        м         кН         кН          с\n"
         "         -5     0,49       0,61       0,61       2,54\n"
         "       -2,5     0,49       0,61       0,61       2,54\n"
         "          0     0,49       0,61       0,61       2,54\n"
         "        2,5     0,49       0,61       0,61       2,54\n"
         "          5     0,49       0,61       0,61       2,55\n"},
        {"sag-window: a window in every row",
         {"sag-window", "--cable-type", "QR-1", "--clearance", "12"},
         kExampleCatalogues,
         "Габарит до земли не менее 12 м, подъём земли в середине пролёта 0 м; стрела провиса при +20 °C от 0,1 до 10 "
         "% от пролёта\n"
         "\n"
         "                              Натяжение    Габарит\n"
         "                 Окна стрелы   проходит   выдержан\n"
         "Строка  Номинал  провиса      от стрелы  до стрелы\n"
         "             кН  %                    %          %\n"
         "     1        3  1,21–4,25         1,21       4,25\n"
         "     7        4  0,10–4,25         0,10       4,25\n"
         "\n"
         "Рекомендуется кабель на 3 кН (строка 1 каталога) со стрелой провиса 2,74 %.\n"},
        {"sag-window: a row of zeros, on rising ground",
         {"sag-window", "--cable-type", "QR-1", "--clearance", "11,5", "--ground-rise", "0,5"},
         kZeroSlot,
         "Габарит до земли не менее 11,5 м, подъём земли в середине пролёта 0,5 м; стрела провиса при +20 °C от 0,1 до "
         "10 % от пролёта\n"
         "\n"
         "                              Натяжение    Габарит\n"
         "                 Окна стрелы   проходит   выдержан\n"
         "Строка  Номинал  провиса      от стрелы  до стрелы  Ошибка\n"
         "             кН  %                    %          %\n"
         "     1        3  1,21–4,25         1,21       4,25\n"
         "     7        0  нет                нет        нет  Invalid floating point operation\n"
         "\n"
         "Рекомендуется кабель на 3 кН (строка 1 каталога) со стрелой провиса 2,74 %.\n"},
        {"sag-window: no window in the range",
         {"sag-window", "--cable-type", "QR-1", "--clearance", "12", "--sag-from", "4,5", "--sag-to", "6"},
         kExampleCatalogues,
         "Габарит до земли не менее 12 м, подъём земли в середине пролёта 0 м; стрела провиса при +20 °C от 4,5 до 6 % "
         "от пролёта\n"
         "\n"
         "                              Натяжение    Габарит\n"
         "                 Окна стрелы   проходит   выдержан\n"
         "Строка  Номинал  провиса      от стрелы  до стрелы\n"
         "             кН  %                    %          %\n"
         "     1        3  нет               4,50        нет\n"
         "     7        4  нет               4,50        нет\n"
         "\n"
         "В диапазоне стрелы провиса от 4,5 до 6 % ни один кабель группы не выдерживает нагрузку, сохраняя габарит до "
         "земли 12 м.\n"},
    };
    // Two pairs of figures explain each other. A clearance of 11.5 m over ground rising 0.5 m asks
    // for the same as 12 m on level ground, so the first row has the same window, 1.21 to 4.25 %.
    // From 4.5 to 6 % the clearance bound of 4.25 % lies below the range: there is no clearance
    // bound, while the tension holds from 4.50 %, the start itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The separator is added after the case's own arguments, so the same list serves for both
        // runs.
        const CliRun comma = runCli(c.args + Args{"--decimal-separator", ","}, c.catalogues.catalogueDirectory);
        EXPECT_EQ(comma.status, 0);
        EXPECT_EQ(comma.err, "");
        EXPECT_EQ(comma.out, c.shown);

        Args typedWithPoints;
        // What is typed changes along with what is expected: a step of "2,5" becomes "2.5",
        // because under a point the comma would not be read as a number.
        for (const std::string& arg : c.args) typedWithPoints.push_back(withPoints(arg));
        const CliRun point =
            runCli(typedWithPoints + Args{"--decimal-separator", "."}, c.catalogues.catalogueDirectory);
        EXPECT_EQ(point.status, 0);
        // The two outputs may differ in the decimal separator and nowhere else: neither the widths
        // nor the wording may move.
        EXPECT_EQ(point.out, withPoints(c.shown));
    }
}

// Values that can be judged without a request are refused with status 2, before any design is read
// or calculated.
TEST(CliAnalyses, BadOptionValuesAreRefusedBeforeAnyRequest) {
    // Begins with the quotation mark that closes the value, so each case adds the option's name
    // and the text as it was typed.
    const std::string notANumber = "\" не является числом (десятичный разделитель \".\")";
    const struct {
        Args args;
        std::string error;
    } cases[] = {
        {{"stringing", "--step", "0"}, "Шаг температуры должен быть больше 0"},
        {{"stringing", "--step", "-5"}, "Шаг температуры должен быть больше 0"},
        {{"stringing", "--from", "10", "--to", "0"}, "Начальная температура должна быть не больше конечной"},
        {{"stringing", "--step", "0.01"}, "Строк в таблице монтажа должно быть не больше 1000"},
        {{"stringing", "--returns", "0"}, "Число возвратов волны должно быть не меньше 1"},
        {{"stringing", "--returns", "2.5"}, "Значение --returns \"2.5\" не является целым числом"},
        {{"stringing", "--step", "2,5"}, "Значение --step \"2,5" + notANumber},
        {{"stringing", "--decimal-separator", ",", "--step", "2.5"},
         "Значение --step \"2.5\" не является числом (десятичный разделитель \",\")"},
        {{"stringing", "--rating", "1e999"}, "Значение --rating \"1e999\" слишком велико"},
        {{"stringing", "--from", "minus 5"}, "Значение --from \"minus 5" + notANumber},
        {{"sag-window"}, "Не указан требуемый габарит до земли (--clearance, м)"},
        {{"sag-window", "--span", "60"}, "Не указан требуемый габарит до земли (--clearance, м)"},
        {{"sag-window", "--clearance", "0"}, "Требуемый габарит до земли должен быть больше 0 м"},
        {{"sag-window", "--clearance", "ten"}, "Значение --clearance \"ten" + notANumber},
        {{"sag-window", "--clearance", "10", "--ground-rise", "1 m"}, "Значение --ground-rise \"1 m" + notANumber},
        {{"sag-window", "--clearance", "10", "--sag-from", "0"}, "Начальная стрела провиса должна быть больше 0 %"},
        {{"sag-window", "--clearance", "10", "--sag-from", "5", "--sag-to", "5"},
         "Начальная стрела провиса должна быть меньше конечной"},
        {{"sag-window", "--clearance", "10", "--sag-to", "100.5"},
         "Конечная стрела провиса должна быть не больше 100 %"},
        // Checked once, before the batch reads its first line.
        {{"stringing", "--batch", "-", "--step", "0"}, "Шаг температуры должен быть больше 0"},
        {{"sag-window", "--batch", "-"}, "Не указан требуемый габарит до земли (--clearance, м)"},
        {{"--json", "ratings"},
         "Параметр --json указан перед подкомандой ratings: её параметры пишутся после её имени"},
    };
    for (const auto& c : cases) {
        // The input holds a request with 145 fibres, which has an error of its own. If a batch
        // began reading before the options were checked, that error would appear instead of the
        // expected one.
        const CliRun run = runCli(c.args, kExampleCatalogues.catalogueDirectory, kTooManyFibres + "\n");
        // Status 2 means that the command line was wrong. An error of the request or the catalogue
        // gives 1, as the next test checks.
        EXPECT_EQ(run.status, 2) << c.error;
        // The whole of the error output is compared, so a message written once per line of a batch
        // would fail here.
        EXPECT_EQ(run.err, c.error + "\n");
        EXPECT_EQ(run.out, "") << c.error;
    }

    // What the option parser itself refuses.
    const Args refused[] = {
        {"ratings", "stringing"},
        {"ratings", "--clearance", "5"},
        {"stringing", "--version"},
        {"sag-window", "--clearance", "10", "--batch", "-", "--span", "60"},
        {"stringing", "--step", "5", "--step", "10"},
    };
    // These are refused for the shape of the command line: two subcommands, an option that belongs
    // to another one, a batch together with a single request, an option given twice. The wording
    // is the parser's, so the test asks merely that there is some. Each list has at least two
    // entries, which args[1] relies on.
    for (const Args& args : refused) {
        const CliRun run = runCli(args);
        EXPECT_EQ(run.status, 2) << args[1];
        EXPECT_NE(run.err, "") << args[1];
        EXPECT_EQ(run.out, "") << args[1];
    }
}

// Here the command line is in order and what it asks for fails. The status is 1, and the message
// goes where the chosen format puts it.
TEST(CliAnalyses, ErrorsOfTheRequestOrTheCatalogue) {
    const struct {
        Args args;
        CalculationOptions catalogues;
        std::string error;
    } cases[] = {
        {{"ratings", "--fibres", "145"}, kShippedCatalogues, "Число волокон должно быть не больше 144"},
        {{"ratings", "--span", "50,5"}, kShippedCatalogues, "'50,5' is not a valid floating point value"},
        {{"stringing", "--rating", "7"}, kShippedCatalogues, "В группе волокон нет кабеля на 7 кН"},
        {Args{"stringing"} + requestOptions(nothingFits()), kShippedCatalogues,
         "Расчёт не выбрал кабель: укажите номинал кабеля для таблицы монтажа"},
        {{"stringing"}, kLaterRowFault, "Invalid floating point operation"},
        {{"sag-window", "--clearance", "10", "--cable-type", "ZV-2"}, kExampleCatalogues, "File not found"},
        // The refusals of the request hold in every subcommand.
        {{"ratings", "--terrain", "Открытая местность"},
         kShippedCatalogues,
         "Тип местности «Открытая местность» не из списка: открытая местность, с препятствиями ниже опор, с "
         "препятствиями выше опор"},
        {{"stringing", "--cable-type", "qr-1"},
         kShippedCatalogues,
         "Тип кабеля «qr-1» не из списка: ZV-1, ZV-2, QR-1, QR-2"},
        {{"sag-window", "--clearance", "10", "--sag", "0"},
         kShippedCatalogues,
         "Стрела провиса должна быть больше 0 %"},
        {{"route", CABLESEL_TEST_DATA_DIR "/route/line-utf8-semicolon.csv", "--wind-region", "8"},
         kShippedCatalogues,
         "Район по ветровому давлению должен быть от 1 до 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // In text form the message goes to the error output and nothing is printed, so a script
        // that redirects the table gets an empty result and no stray line.
        const CliRun text = runCli(c.args, c.catalogues.catalogueDirectory);
        EXPECT_EQ(text.status, 1);
        EXPECT_EQ(text.err, c.error + "\n");
        EXPECT_EQ(text.out, "");

        // With --json the same failure is an answer on the standard output, with nothing on the
        // error output. The status stays 1, so a caller can go by either.
        const CliRun json = runCli(c.args + Args{"--json"}, c.catalogues.catalogueDirectory);
        EXPECT_EQ(json.status, 1);
        EXPECT_EQ(json.err, "");
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces. The object is compared whole, so no other key may be there.
        EXPECT_EQ(Json::parse(json.out), (Json{{"ok", false}, {"error", c.error}}));
    }

    // A calculation that fails does not fail the rating table: its rows are
    // listed under the error.
    const CliRun listed = runCli({"ratings"}, kLaterRowFault.catalogueDirectory);
    // The status is 0 because the table itself was made. The stringing table on the same catalogue
    // fails with status 1, since it needs the cable that the search did not reach.
    EXPECT_EQ(listed.status, 0);
    // The verdict, a blank line, four lines of column names, one of units
    // and ten rows.
    ASSERT_EQ(linesOf(listed.out).size(), 17u);
    // The first line, where the verdict would stand, gives the calculation's error instead.
    EXPECT_EQ(linesOf(listed.out)[0], "Ошибка расчёта: Invalid floating point operation");
}

// A batch gives one line of JSON for each line read, in the same order, and a bad line spoils no
// answer but its own.
TEST(CliAnalyses, BatchAnswersEveryLineInOrder) {
    const InputTexts slack = textsWith([](InputTexts& t) {
        t.span = " 80 ";  // blanks: a text of the request, as typed
        t.sagPercent = "6";
    });
    // Four lines, one for each outcome: a plain request, one with 3 fields where 8 are needed, one
    // refused for its fibres and ended with \r\n, and one with blanks around the span.
    const std::string requests =
        batchLine(InputTexts{}) + "\n" + "50\t1\t2\n" + kTooManyFibres + "\r\n" + batchLine(slack) + "\n";
    // The options of a subcommand are given once and hold for the whole batch; the lines carry
    // just the request.
    const Args subcommands[] = {
        {"ratings"},
        {"stringing", "--from", "-10", "--to", "10"},
        {"sag-window", "--clearance", "10", "--sag-to", "8"},
    };
    for (const Args& subcommand : subcommands) {
        SCOPED_TRACE(subcommand[0]);
        const CliRun run = runCli(subcommand + Args{"--batch", "-"}, kShippedCatalogues.catalogueDirectory, requests);
        // Two of the lines fail and the status is still 0: a batch reports errors in its answers,
        // so a script has to read "ok" on each line.
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        const Args lines = linesOf(run.out);
        // A count of four shows that failed lines are answered too, which lets a reader pair
        // answers with requests by position.
        ASSERT_EQ(lines.size(), 4u);
        // Compared with a single run on the same request, so a batch may not leave out or add a
        // field.
        EXPECT_EQ(Json::parse(lines[0]), jsonOf(subcommand + requestOptions(InputTexts{}), kShippedCatalogues));
        // A malformed line is named by its number, counted from 1, along with how many fields it
        // had: "50\t1\t2" makes 3.
        EXPECT_EQ(Json::parse(lines[1]),
                  (Json{{"ok", false}, {"error", "Строка 2: нужно 8 полей, разделённых табуляцией, а их 3"}}));
        // The refusal of a request reads as it does in a single run, without a line number and
        // without a trace of the \r.
        EXPECT_EQ(Json::parse(lines[2]), (Json{{"ok", false}, {"error", "Число волокон должно быть не больше 144"}}));
        // The line after two failures is answered in full, so nothing of them is carried over. The
        // blanks around 80 are accepted in both ways of giving the request.
        EXPECT_EQ(Json::parse(lines[3]), jsonOf(subcommand + requestOptions(slack), kShippedCatalogues));
    }
}

// The names of the subcommands are data wherever the main command expects
// a text.
TEST(CliAnalyses, TheMainCommandKeepsSubcommandNamesAsData) {
    const fs::path examples = kExampleCatalogues.catalogueDirectory;
    // The word after --terrain is that option's value, so it has to be refused as a terrain and
    // must not start the ratings subcommand.
    const CliRun byOption = runCli({"--json", "--terrain", "ratings"});
    // Stops here on any other status, because the text parsed below would then be something else
    // and the failure harder to read.
    ASSERT_EQ(byOption.status, 1) << byOption.err;
    EXPECT_EQ(Json::parse(byOption.out)["error"],
              "Тип местности «ratings» не из списка: открытая местность, с препятствиями ниже опор, с препятствиями "
              "выше опор");
    // The same word as the seventh field of a batch line. The answer must equal the one above as a
    // whole, so both ways lead to the same refusal.
    const CliRun byBatch = runCli({"--batch", "-"}, examples, "50\t1\t2\t2\tZV-1\t16\tratings\t15\n");
    EXPECT_EQ(Json::parse(byBatch.out), Json::parse(byOption.out));

    // Without --json, and with a name given as a number: the message about the span shows that the
    // word was read as its value.
    const CliRun span = runCli({"--span", "stringing"});
    EXPECT_EQ(span.status, 1);
    EXPECT_EQ(span.err, "'stringing' is not a valid floating point value\n");

    // A file that bears the name of a subcommand, in a folder made for this test. It holds one
    // request, with the terrain refused above.
    const CatalogueFolder folder;
    folder.write("sag-window", "50\t1\t2\t2\tZV-1\t16\tratings\t15\n");
    // The program runs in that folder, so the bare name after --batch finds the file; the
    // catalogues lie elsewhere and are therefore named by an option.
    const CliRun file = runCli({"--batch", "sag-window", "--catalogue-dir", examples.string()}, folder.path());
    // The request in the file is refused just as it was by option, but a batch that could be read
    // ends with 0 where the single request ended with 1.
    EXPECT_EQ(file.status, 0) << file.err;
    EXPECT_EQ(Json::parse(file.out), Json::parse(byOption.out));
}

}  // namespace
