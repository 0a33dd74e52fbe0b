// The method of the calculation on the command line: its options, its
// refusals and its JSON.
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Calculation.h"
#include "engine/CalculationTrace.h"
#include "tests/cli/CliRun.h"
#include "tests/support/NullSink.h"

using namespace cablesel;
using cablesel::testing::CliRun;
using cablesel::testing::kExampleCatalogueFolder;
using cablesel::testing::keysOf;
using cablesel::testing::linesOf;
using cablesel::testing::NullSink;
using cablesel::testing::runCli;
using Json = nlohmann::ordered_json;

namespace {

// Half a unit in the sixth decimal: the hand-worked figures below are rounded to six places, so a
// correct result can't be further off than this.
constexpr double kSixDecimals = 5e-7;

// Takes the arguments by value so that it can put its own in front. The decimal comma holds for
// every caller, which is why reals are written as "1,2" here. A wrong exit status is recorded
// without ending the test, and the output is parsed all the same.
Json jsonOf(std::vector<std::string> args) {
    args.insert(args.begin(), {"--json", "--decimal-separator", ","});
    const CliRun run = runCli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return Json::parse(run.out);
}

// The index is unchecked, and the reference points into the parsed document, so check the number
// of cases first and keep the document alive. The cases stand in the order of the names in the
// first test: 0 is wind with ice, 1 is +5, 4 is ice only and 5 is wind only.
const Json& caseOf(const Json& row, std::size_t index) { return row["cases"][index]; }

// The default design on the 10 mm example row in regions II, worked by hand.
TEST(MethodCli, WorkedChecksOfTheCodeMethod) {
    const Json json = jsonOf({"--method", "pue7"});
    EXPECT_EQ(json["method"], "pue7");
    const Json& climate = json["climate"];
    // The whole list is compared, so a key that is added, dropped or moved fails the test;
    // ordered_json keeps the keys as they were written.
    EXPECT_EQ(keysOf(climate), (std::vector<std::string>{"windPressure", "icingWindPressure", "windNonUniformity",
                                                         "icingWindNonUniformity", "spanFactor", "heightWindFactor",
                                                         "iceThickness", "iceHeightFactor"}));
    EXPECT_EQ(climate["windPressure"], 500);
    EXPECT_EQ(climate["icingWindPressure"], 125);
    EXPECT_NEAR(climate["windNonUniformity"].get<double>(), 0.71, 1e-12);
    EXPECT_EQ(climate["icingWindNonUniformity"], 1.0);
    EXPECT_EQ(climate["iceThickness"], 15);

    ASSERT_EQ(json["loads"].size(), json["rowsEvaluated"].get<std::size_t>());
    const Json& row = json["loads"][0];
    EXPECT_EQ(keysOf(row), (std::vector<std::string>{"slot", "dragCoefficient", "icedDragCoefficient",
                                                     "iceDiameterFactor", "iceWall", "cases"}));
    EXPECT_EQ(row["slot"], 1);
    EXPECT_EQ(row["iceWall"], 15);
    EXPECT_EQ(row["dragCoefficient"], 1.2);
    const std::vector<std::string> names = {"maxWindAndIce", "plus5", "plus50", "minus50", "iceOnly", "windOnly"};
    // Must end the test on a mismatch, because the loop indexes the cases without a check.
    ASSERT_EQ(row["cases"].size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(caseOf(row, i)["case"], names[i]);
        EXPECT_EQ(keysOf(caseOf(row, i)), (std::vector<std::string>{"case", "temperature", "vertical", "horizontal",
                                                                    "normativeVertical", "normativeHorizontal"}));
    }
    const double own = caseOf(row, 1)["vertical"];  // +5 °C: the own weight alone
    const Json& iceOnly = caseOf(row, 4);
    // Taking off the own weight leaves the ice alone. A 15 mm wall on a 10 mm cable weighs π · 15
    // · (10 + 15) · 0.9 · 9.8 / 1000 = 10.390818 N/m.
    EXPECT_NEAR(iceOnly["normativeVertical"].get<double>() - own, 10.390818, kSixDecimals);
    // The design load is the normative one times 1.3 · 0.5 = 0.65: 10.390818 · 0.65 = 6.754032.
    EXPECT_NEAR(iceOnly["vertical"].get<double>() - own, 6.754032, kSixDecimals);
    const Json& windOnly = caseOf(row, 5);
    // 0.71 · 1.2 · 500 · 0.010 m gives 4.26, and a further 1.2 from the span and height factors
    // together gives 5.112. The design load on the next line is 1.1 times that, 5.6232.
    EXPECT_NEAR(windOnly["normativeHorizontal"].get<double>(), 5.112, kSixDecimals);
    EXPECT_NEAR(windOnly["horizontal"].get<double>(), 5.6232, kSixDecimals);
    EXPECT_EQ(windOnly["vertical"], own);

    // Only the voltage class changes between these two runs: class 20 raises the pressure to 200,
    // while 220 leaves it at 125, a quarter of 500, as when no class is given.
    EXPECT_EQ(jsonOf({"--method", "pue7", "--voltage-class", "20"})["climate"]["icingWindPressure"], 200);
    EXPECT_EQ(jsonOf({"--method", "pue7", "--voltage-class", "220"})["climate"]["icingWindPressure"], 125);
}

// The JSON carries the engine's own numbers, bit for bit, and every option
// reaches it.
TEST(MethodCli, EveryInputReachesTheEngine) {
    const Json json = jsonOf({"--method", "pue7", "--voltage-class", "750", "--multi-circuit", "--gamma-wind", "1,2",
                              "--gamma-ice", "1,4", "--ice-temperature", "-10", "--max-temperature", "40",
                              "--min-temperature", "-60", "--icing-region", "3"});
    // Only the icing region is set; the other texts keep their defaults, just as the command line
    // above leaves their options out.
    InputTexts texts;
    texts.icingRegion = "3";
    // Filled by position: method, voltage class, multi-circuit, wind and ice factors, then the
    // icing, highest and lowest temperatures. Swapped neighbours of one type would still compile.
    texts.method = {CalculationMethod::pue7, VoltageClass::from330To750kV, true, 1.2, 1.4, -10, 40, -60};
    NullSink sink;
    CalculationTrace trace;
    runCalculation(texts, sink, {",", kExampleCatalogueFolder}, trace);
    EXPECT_EQ(json["climate"]["icingWindPressure"], trace.climate.icingWindPressure);
    ASSERT_EQ(json["loads"].size(), trace.rows.size());
    for (std::size_t r = 0; r < trace.rows.size(); ++r) {
        const Json& row = json["loads"][r];
        EXPECT_EQ(row["iceWall"], trace.rows[r].loads.iceWall);
        for (std::size_t i = 0; i < kLoadCaseCount; ++i) {
            const LoadCaseLoads& loads = trace.rows[r].cases[i].loads;
            EXPECT_EQ(caseOf(row, i)["temperature"], loads.temperature);
            EXPECT_EQ(caseOf(row, i)["vertical"], loads.verticalLoad);
            EXPECT_EQ(caseOf(row, i)["horizontal"], loads.horizontalLoad);
            EXPECT_EQ(caseOf(row, i)["normativeVertical"], loads.normativeVerticalLoad);
            EXPECT_EQ(caseOf(row, i)["normativeHorizontal"], loads.normativeHorizontalLoad);
        }
    }
    // 1.1 * 1.2 * 1.1 on the wind, 1.3 * 1.4 * 1.6 * 0.5 on the ice.
    const Json& windOnly = caseOf(json["loads"][0], 5);
    // The ratio cancels the climate and the diameter and leaves the product of the factors: 1.1 ·
    // 1.2 · 1.1 = 1.452, against 1.1 in the default design.
    EXPECT_NEAR(windOnly["horizontal"].get<double>() / windOnly["normativeHorizontal"].get<double>(), 1.452, 1e-12);
    EXPECT_EQ(caseOf(json["loads"][0], 0)["temperature"], -10);
    // The case names are fixed labels: "plus50" now carries 40, and "minus50" below carries -60.
    EXPECT_EQ(caseOf(json["loads"][0], 2)["temperature"], 40);
    EXPECT_EQ(caseOf(json["loads"][0], 3)["temperature"], -60);
}

// With no --method the catalogue's method applies. It has no load factors, so design and normative
// loads are equal, and the keys for the iced cable repeat those for the bare one.
TEST(MethodCli, CatalogueMethodOnlyGainsKeys) {
    const Json json = jsonOf({});
    EXPECT_EQ(json["method"], "catalogue");
    EXPECT_EQ(json["climate"]["icingWindNonUniformity"], json["climate"]["windNonUniformity"]);
    const Json& row = json["loads"][0];
    EXPECT_EQ(row["icedDragCoefficient"], row["dragCoefficient"]);
    EXPECT_EQ(row["iceDiameterFactor"], 0.95);
    for (const Json& c : row["cases"]) {
        EXPECT_EQ(c["vertical"], c["normativeVertical"]);
        EXPECT_EQ(c["horizontal"], c["normativeHorizontal"]);
    }
    // Both wind cases take the same wind on the iced cable.
    EXPECT_EQ(caseOf(row, 0)["horizontal"], caseOf(row, 5)["horizontal"]);
}

// An option of the code's method under the catalogue's would be ignored:
// it is a bad option, as is a value that is no number or no choice.
TEST(MethodCli, BadOptionsAreRefused) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--gamma-wind", "1,1"}, "Параметр --gamma-wind действует только с --method pue7\n"},
        {{"--method", "catalogue", "--multi-circuit"}, "Параметр --multi-circuit действует только с --method pue7\n"},
        {{"--voltage-class", "750"}, "Параметр --voltage-class действует только с --method pue7\n"},
        {{"ratings", "--min-temperature", "-40"}, "Параметр --min-temperature действует только с --method pue7\n"},
        {{"route", "poles.csv", "--ice-temperature", "-10"},
         "Параметр --ice-temperature действует только с --method pue7\n"},
        {{"--method", "pue7", "--gamma-ice", "1.2"},
         "Значение --gamma-ice \"1.2\" не является числом (десятичный разделитель \",\")\n"},
        {{"--method", "pue8"}, nullptr},
        {{"--method", "pue7", "--voltage-class", "110"}, nullptr},
    };
    // A null message means that only the exit status and the empty output are checked.
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // Added at the end so that "ratings" and "route" stay the first argument. Under the comma
        // "1,1" is a sound number, refused for its method alone, while "1.2" is no number.
        args.insert(args.end(), {"--decimal-separator", ","});
        const CliRun run = runCli(args);
        EXPECT_EQ(run.status, 2) << c.args.back();
        EXPECT_EQ(run.out, "") << c.args.back();
        if (c.message != nullptr) {
            EXPECT_EQ(run.err, c.message);
        }
    }
}

// Well-formed values outside their range end with status 1, not the 2 of a bad option. The message
// goes to standard error, or into the JSON on standard output when --json is given.
TEST(MethodCli, InputsOutOfRangeEndTheCalculation) {
    const CliRun text = runCli({"--method", "pue7", "--max-temperature", "65", "--decimal-separator", ","});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(text.err, "Наибольшая температура должна быть от +20 до +60 °C\n");

    const CliRun json = runCli({"--json", "--method", "pue7", "--gamma-wind", "1,31", "--decimal-separator", ","});
    EXPECT_EQ(json.status, 1);
    // ordered_json compares members in order, so this fixes the sequence of the keys as well as
    // the empty results.
    EXPECT_EQ(Json::parse(json.out), Json::parse(R"({"ok":false,"error":"γp по ветру должен быть от 1 до 1,3",
                                                     "method":"pue7","values":{},"shown":{},"verdicts":[]})"));

    const CliRun ratings = runCli({"ratings", "--method", "pue7", "--ice-temperature", "-7"});
    EXPECT_EQ(ratings.status, 1);
    EXPECT_EQ(ratings.err, "Температура при гололёде и ветре должна быть -5, -10 или -15 °C\n");
}

// A batch and the subcommands calculate by the method of the command line.
TEST(MethodCli, BatchAndSubcommandsTakeTheMethod) {
    // The row spells out the defaults, so its one line of output must equal the single run without
    // inputs.
    const CliRun batch = runCli({"--batch", "-", "--method", "pue7", "--gamma-wind", "1.3"}, kExampleCatalogueFolder,
                                "50\t1\t2\t2\tZV-1\t16\tоткрытая местность\t15\n");
    ASSERT_EQ(batch.status, 0) << batch.err;
    const std::vector<std::string> lines = linesOf(batch.out);
    ASSERT_EQ(lines.size(), 1u);
    const CliRun single = runCli({"--json", "--method", "pue7", "--gamma-wind", "1.3"});
    EXPECT_EQ(Json::parse(lines[0]), Json::parse(single.out));

    const Json calculation = Json::parse(single.out);
    const CliRun ratings = runCli({"ratings", "--json", "--method", "pue7", "--gamma-wind", "1.3"});
    ASSERT_EQ(ratings.status, 0) << ratings.err;
    EXPECT_EQ(Json::parse(ratings.out)["rows"][0]["maxTension"], calculation["values"]["maxTension"]);
    // Without this the equalities above would also hold if every command ignored the method.
    EXPECT_NE(calculation["values"]["maxTension"], Json::parse(runCli({"--json"}).out)["values"]["maxTension"]);
}

// The report says which method it calculated by and, under PUE-7, where
// each coefficient comes from and each load before and after its factors.
TEST(MethodCli, TheReportNamesTheMethodAndTheClauses) {
    const CliRun run = cablesel::testing::runScript(
        "\"$CLI\" report --method pue7 --decimal-separator , --pdf \"$SCRATCH/r.pdf\" && "
        "pdftotext -layout \"$SCRATCH/r.pdf\" -");
    ASSERT_EQ(run.status, 0) << run.err;
    // The two numbers are the ice weight before and after its factors from the first test, cut
    // short rather than rounded (10.3908177 begins with 10,39081), so that further printed digits
    // don't matter.
    for (const char* expected : {"по ПУЭ-7, глава 2.5", "2.5.52, табл. 2.5.5", "2.5.49, табл. 2.5.4",
                                 "γd, условий работы", "Вес гололёда Pг (п. 2.5.49)", "10,39081", "6,75403"})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected;
    // The counter-check: the catalogue's method must cite no clause of the code and state its own
    // assumption instead.
    const CliRun catalogue = cablesel::testing::runScript(
        "\"$CLI\" report --pdf \"$SCRATCH/r.pdf\" && pdftotext -layout \"$SCRATCH/r.pdf\" -");
    ASSERT_EQ(catalogue.status, 0) << catalogue.err;
    EXPECT_EQ(catalogue.out.find("2.5.52"), std::string::npos);
    EXPECT_NE(catalogue.out.find("Таблицы ступенчатые"), std::string::npos);
}

}  // namespace
