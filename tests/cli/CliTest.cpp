// Runs the built cablesel-cli as a script would.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/CableType.h"
#include "engine/Calculation.h"
#include "engine/TerrainKind.h"
#include "tests/support/ExampleRow.h"
#include "tests/support/NullSink.h"

using namespace cablesel;
using cablesel::testing::kDefaultInputsOnExampleRow;
using cablesel::testing::kSixDecimals;
using cablesel::testing::NullSink;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

const fs::path kExampleCatalogues = CABLESEL_TEST_DATA_DIR "/example-catalogues";
const fs::path kLaterRowFault = CABLESEL_TEST_DATA_DIR "/later-row-fault";

struct CliRun {
    std::string out;
    std::string err;
    int status = -1;
};

std::string quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the command in the folder under the C locale, with the text on its
// standard input.
CliRun runCli(const std::vector<std::string>& args, const fs::path& folder = kExampleCatalogues,
              const std::string& input = "") {
    const fs::path scratch = fs::temp_directory_path() / ("cablesel-cli-test-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    std::ofstream(scratch / "in", std::ios::binary) << input;
    std::string command = "cd " + quoted(folder.string()) + " && LC_ALL=C " + quoted(CABLESEL_CLI);
    for (const std::string& arg : args) command += " " + quoted(arg);
    command += " <" + quoted((scratch / "in").string()) + " >" + quoted((scratch / "out").string()) + " 2>" +
               quoted((scratch / "err").string());
    CliRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readFile(scratch / "out");
    run.err = readFile(scratch / "err");
    fs::remove_all(scratch);
    return run;
}

std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

TEST(Cli, TextReportOfTheWindowDefaults) {
    const CliRun run = runCli({"--decimal-separator", ","});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "Результат выбора\n"
              "  Необходимо выбрать кабель на 4кН\n"
              "  Режим: максимальный ветер и максимальный гололед\n"
              "  Максимальное время действия: не более 15 ч. с повторяемостью раз в 25 лет\n"
              "    Максимальная стрела провиса, м: 2,31\n"
              "    Максимальная растягивающая нагрузка кН: 1,7\n"
              "  Температура плюс 5 без ветра и гололеда\n"
              "    Стрела провиса, м: 0,49\n"
              "    Растягивающая нагрузка, кН: 0,61\n"
              "  Длительно допустимая растягивающая нагрузка, кН: 4,68\n"
              "\n"
              "Температуры и климатика\n"
              "  Ветер и гололед отсутствуют\n"
              "    Максимальная температура: плюс 50 С\n"
              "      Стрела провиса, м: 0,5\n"
              "      Растягивающая нагрузка, кН: 0,6\n"
              "    Минимальная температура: минус 50 С\n"
              "      Стрела провиса, м: 0,49\n"
              "      Растягивающая нагрузка, кН: 0,62\n"
              "  Температура: минус 5 С\n"
              "    Максимальный гололед без ветра\n"
              "      Стрела провиса, м: 2,13\n"
              "      Растягивающая нагрузка, кН: 1,54\n"
              "    Максимальный ветер без гололеда\n"
              "      Стрела провиса, м: 1,77\n"
              "      Растягивающая нагрузка, кН: 1,23\n");
}

TEST(Cli, JsonOfTheWindowDefaultsReadsBackAsTheEngineValues) {
    const CliRun run =
        runCli({"--json", "--decimal-separator", ",", "--catalogue-dir", kExampleCatalogues.string()}, "/");
    ASSERT_EQ(run.status, 0) << run.err;
    const Json json = Json::parse(run.out);
    EXPECT_EQ(keysOf(json), (std::vector<std::string>{"ok", "values", "shown", "rating", "verdict", "verdicts",
                                                      "noCableFits", "rowsEvaluated"}));

    NullSink sink;
    const CalculationResult engine = runCalculation(InputTexts{}, sink, {",", kExampleCatalogues});
    std::vector<std::string> fields;
    for (const auto& [field, value] : kDefaultInputsOnExampleRow) {
        const std::string name(resultFieldName(field));
        fields.push_back(name);
        EXPECT_EQ(json["values"][name].get<double>(), engine.value(field)) << name;
        EXPECT_NEAR(json["values"][name].get<double>(), value, kSixDecimals) << name;
    }
    EXPECT_EQ(keysOf(json["values"]), fields);
    EXPECT_EQ(keysOf(json["shown"]), fields);
    EXPECT_EQ(json["shown"]["maxSag"], "2,31");
    EXPECT_EQ(json["shown"]["longTermLoad"], "4,68");
    EXPECT_EQ(json["rating"], 4);
    EXPECT_EQ(json["verdict"], "Необходимо выбрать кабель на 4кН");
    EXPECT_EQ(json["verdicts"], Json::array({"Необходимо выбрать кабель на 3кН", "Необходимо выбрать кабель на 4кН"}));
    EXPECT_EQ(json["noCableFits"], false);
    EXPECT_EQ(json["rowsEvaluated"], 2);
}

TEST(Cli, DecimalSeparatorComesFromTheLocale) {
    const CliRun run = runCli({"--json", "--span", "50.0"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Json::parse(run.out)["shown"]["maxSag"], "2.31");
}

TEST(Cli, FailedCalculation) {
    const CliRun text = runCli({"--span", "0"});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(text.err, "Invalid floating point operation\n");

    const CliRun json = runCli({"--json", "--sag", "0"});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(Json::parse(json.out), Json::parse(R"({"ok":false,"error":"Floating point division by zero",
                                                     "values":{},"shown":{},"verdicts":[]})"));
}

TEST(Cli, FaultInALaterRowKeepsWhatWasHandedOver) {
    const CliRun json = runCli({"--json", "--decimal-separator", ","}, kLaterRowFault);
    EXPECT_EQ(json.status, 1);
    const Json failure = Json::parse(json.out);
    EXPECT_EQ(keysOf(failure), (std::vector<std::string>{"ok", "error", "values", "shown", "verdicts"}));
    EXPECT_EQ(failure["error"], "Invalid floating point operation");
    EXPECT_EQ(failure["values"].size(), 13u);
    EXPECT_EQ(failure["shown"]["maxSag"], "2,31");
    EXPECT_EQ(failure["verdicts"], Json::array({"Необходимо выбрать кабель на 3кН"}));

    const CliRun text = runCli({"--decimal-separator", ","}, kLaterRowFault);
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.out.find("  Необходимо выбрать кабель на 3кН\n"), std::string::npos);
    EXPECT_NE(text.out.find("Максимальная стрела провиса, м: 2,31\n"), std::string::npos);
    EXPECT_EQ(text.err, "Invalid floating point operation\n");
}

TEST(Cli, BatchKeepsGoingAndKeepsTheOrder) {
    const std::string requests =
        "50\t1\t2\t2\tZV-1\t16\tоткрытая местность\t15\n"
        "50\t0\t2\t2\tZV-1\t16\tоткрытая местность\t15\r\n"
        "50\t1\t2\t2\tZV-1\t16\tоткрытая местность\n"
        "50\t1\t2\t2\tQR-1\t16\tоткрытая местность\t15\n";
    const CliRun run = runCli({"--batch", "-"}, kExampleCatalogues, requests);
    EXPECT_EQ(run.status, 0);
    std::istringstream lines(run.out);
    std::vector<Json> outputs;
    for (std::string line; std::getline(lines, line);) outputs.push_back(Json::parse(line));
    ASSERT_EQ(outputs.size(), 4u);
    EXPECT_EQ(outputs[0], Json::parse(runCli({"--json"}).out));
    EXPECT_EQ(outputs[1]["error"], "Floating point division by zero");
    EXPECT_EQ(outputs[2],
              Json::parse(R"({"ok":false,"error":"Строка 3: нужно 8 полей, разделённых табуляцией, а их 7"})"));
    EXPECT_EQ(outputs[3]["rowsEvaluated"], 2);
}

TEST(Cli, BatchFromAFile) {
    const fs::path file = fs::temp_directory_path() / ("cablesel-batch-" + std::to_string(getpid()) + ".tsv");
    std::ofstream(file) << "50\t1\t2\t2\tZV-1\t145\tоткрытая местность\t15\n";
    const CliRun run = runCli({"--batch", file.string()});
    fs::remove(file);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Json::parse(run.out)["error"], "Число волокон должно быть не больше 144");
}

TEST(Cli, UsageErrors) {
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"--version"}, 0},
        {{"--help"}, 0},
        {{"--spam", "50"}, 2},
        {{"--batch", "-", "--span", "50"}, 2},
        {{"--decimal-separator", ""}, 2},
        {{"--decimal-separator", "e"}, 2},
        {{"--batch", "/nonexistent/requests.tsv"}, 2},
        {{"--batch", "/"}, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(runCli(c.args).status, c.status) << c.args[0] << " " << c.args.back();
    EXPECT_EQ(runCli({"--version"}).out, "cablesel-cli 3.2\n");
}

// Every long option, as "--span", in the text.
std::set<std::string> longOptionsIn(const std::string& text) {
    static const std::regex option("--[a-z][a-z-]*");
    std::set<std::string> options;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        options.insert(it->str());
    return options;
}

// The manual page is written by hand; it must name the options that --help
// lists, no others, and every cable type and terrain the engine knows.
TEST(Cli, ManualPageCoversTheHelpAndTheEngineNames) {
    const std::string page = std::regex_replace(readFile(CABLESEL_MAN_PAGE), std::regex(R"(\\-)"), "-");
    ASSERT_FALSE(page.empty());
    const CliRun help = runCli({"--help"});
    ASSERT_EQ(help.status, 0);
    EXPECT_EQ(longOptionsIn(page), longOptionsIn(help.out));
    for (const CableTypeDefinition& type : kCableTypes) {
        EXPECT_NE(page.find(type.name), std::string::npos) << type.name;
        EXPECT_NE(page.find(type.catalogue.fileName), std::string::npos) << type.catalogue.fileName;
    }
    for (const TerrainDefinition& terrain : kTerrains)
        EXPECT_NE(page.find(terrain.name), std::string::npos) << terrain.name;
}

}  // namespace
