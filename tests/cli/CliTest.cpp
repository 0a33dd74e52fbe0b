// Runs the built cablesel-cli as a script would.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/CableType.h"
#include "engine/Calculation.h"
#include "engine/TerrainKind.h"
#include "tests/cli/CliRun.h"
#include "tests/support/CatalogueFolder.h"
#include "tests/support/ExampleRow.h"
#include "tests/support/NullSink.h"
#include "tests/support/RefusedRequests.h"

using namespace cablesel;
using cablesel::testing::CliRun;
using cablesel::testing::kDefaultInputsOnExampleRow;
using cablesel::testing::keysOf;
using cablesel::testing::kSixDecimals;
using cablesel::testing::linesOf;
using cablesel::testing::NullSink;
using cablesel::testing::quoted;
using cablesel::testing::readFile;
using cablesel::testing::runCli;
using cablesel::testing::runScript;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

const fs::path kExampleCatalogues = CABLESEL_TEST_DATA_DIR "/example-catalogues";
// The first row here is calculated and handed over before a later one fails, so a run ends in an
// error with results already in hand.
const fs::path kLaterRowFault = CABLESEL_TEST_DATA_DIR "/later-row-fault";

// The report is compared as one text, so a changed blank or order fails as much as a changed
// number. No input option is given, to test the program's own defaults; the separator is given
// because the C locale set by runScript would show 2.31.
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
    // Started in /, the program has to find the catalogues through --catalogue-dir and not in its
    // working folder.
    const CliRun run =
        runCli({"--json", "--decimal-separator", ",", "--catalogue-dir", kExampleCatalogues.string()}, "/");
    ASSERT_EQ(run.status, 0) << run.err;
    const Json json = Json::parse(run.out);
    // Json keeps the keys as they were read, so their order is checked as well as their names.
    EXPECT_EQ(keysOf(json), (std::vector<std::string>{"ok", "method", "values", "shown", "rating", "verdict",
                                                      "verdicts", "noCableFits", "rowsEvaluated", "climate", "loads"}));

    NullSink sink;
    const CalculationResult engine = runCalculation(InputTexts{}, sink, {",", kExampleCatalogues});
    std::vector<std::string> fields;
    for (const auto& [field, value] : kDefaultInputsOnExampleRow) {
        const std::string name(resultFieldName(field));
        fields.push_back(name);
        // The number read back must be the engine's double exactly, so enough digits have to be
        // written for a full round trip; the table's value is held to a tolerance.
        EXPECT_EQ(json["values"][name].get<double>(), engine.value(field)) << name;
        EXPECT_NEAR(json["values"][name].get<double>(), value, kSixDecimals) << name;
    }
    // The loop cannot notice a field beyond the table, but comparing the key lists does.
    EXPECT_EQ(keysOf(json["values"]), fields);
    EXPECT_EQ(keysOf(json["shown"]), fields);
    EXPECT_EQ(json["shown"]["maxSag"], "2,31");
    EXPECT_EQ(json["shown"]["longTermLoad"], "4,68");
    // Two rows were evaluated and two verdicts left, 3 kN and then 4 kN; rating and verdict follow
    // the last.
    EXPECT_EQ(json["rating"], 4);
    EXPECT_EQ(json["verdict"], "Необходимо выбрать кабель на 4кН");
    EXPECT_EQ(json["verdicts"], Json::array({"Необходимо выбрать кабель на 3кН", "Необходимо выбрать кабель на 4кН"}));
    EXPECT_EQ(json["noCableFits"], false);
    EXPECT_EQ(json["rowsEvaluated"], 2);
}

// With no separator option the C locale exported by runScript decides, so the sag is 2.31 and not
// 2,31. Writing the span as 50.0 checks that the point is accepted on input too.
TEST(Cli, DecimalSeparatorComesFromTheLocale) {
    const CliRun run = runCli({"--json", "--span", "50.0"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Json::parse(run.out)["shown"]["maxSag"], "2.31");
}

// Text mode puts the message on standard error and leaves standard output empty; JSON mode answers
// on standard output. There values, shown and verdicts are present but empty, as nothing was
// handed over before the refusal.
TEST(Cli, FailedCalculation) {
    const CliRun text = runCli({"--span", "0"});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(text.err, "Пролёт должен быть больше 0 м\n");

    const CliRun json = runCli({"--json", "--sag", "0"});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(Json::parse(json.out), Json::parse(R"({"ok":false,"error":"Стрела провиса должна быть больше 0 %",
                                                     "method":"catalogue","values":{},"shown":{},"verdicts":[]})"));
}

// Every refusal of the checks, as batch lines and each as a single request.
TEST(Cli, RefusedInputsAnswerWithTheirMessage) {
    std::string batch;
    for (const auto& refused : cablesel::testing::refusedRequests()) {
        const InputTexts& t = refused.texts;
        // Seven fields with a tab after each, then the height and the line end. A refused text
        // must hold neither a tab nor a line end, or the fields would shift.
        for (const std::string* text :
             {&t.span, &t.sagPercent, &t.windRegion, &t.icingRegion, &t.cableType, &t.fibreCount, &t.terrain})
            batch += *text + "\t";
        batch += t.suspensionHeight + "\n";
    }
    const CliRun run = runCli({"--batch", "-"}, kExampleCatalogues, batch);
    // Refused lines do not fail a batch; the same request alone ends with 1 below.
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), cablesel::testing::refusedRequests().size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& refused = cablesel::testing::refusedRequests()[i];
        EXPECT_EQ(Json::parse(lines[i])["error"], refused.message) << refused.what;

        const InputTexts& t = refused.texts;
        // All eight inputs are passed, so no default can hide the refused one. Equality with the
        // batch line also means that these messages carry no line number.
        const CliRun single = runCli({"--json", "--span", t.span, "--sag", t.sagPercent, "--wind-region", t.windRegion,
                                      "--icing-region", t.icingRegion, "--cable-type", t.cableType, "--fibres",
                                      t.fibreCount, "--terrain", t.terrain, "--height", t.suspensionHeight});
        EXPECT_EQ(single.status, 1) << refused.what;
        EXPECT_EQ(Json::parse(single.out), Json::parse(lines[i])) << refused.what;
    }
}

TEST(Cli, FaultInALaterRowKeepsWhatWasHandedOver) {
    const CliRun json = runCli({"--json", "--decimal-separator", ","}, kLaterRowFault);
    EXPECT_EQ(json.status, 1);
    const Json failure = Json::parse(json.out);
    // rating, verdict and rowsEvaluated are among the keys left out after a fault. What came
    // before it stays: 13 values and the 3 kN verdict.
    EXPECT_EQ(keysOf(failure), (std::vector<std::string>{"ok", "error", "method", "values", "shown", "verdicts"}));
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
    // One good request, one with zero sag and a CR LF end, one that lacks the height and so has 7
    // fields, and one that must still be answered after these failures.
    const std::string requests =
        "50\t1\t2\t2\tZV-1\t16\tоткрытая местность\t15\n"
        "50\t0\t2\t2\tZV-1\t16\tоткрытая местность\t15\r\n"
        "50\t1\t2\t2\tZV-1\t16\tоткрытая местность\n"
        "50\t1\t2\t2\tQR-1\t16\tоткрытая местность\t15\n";
    const CliRun run = runCli({"--batch", "-"}, kExampleCatalogues, requests);
    EXPECT_EQ(run.status, 0);
    std::vector<Json> outputs;
    for (const std::string& line : linesOf(run.out)) outputs.push_back(Json::parse(line));
    ASSERT_EQ(outputs.size(), 4u);
    // The first request spells out the defaults, so it must answer like a run without inputs.
    EXPECT_EQ(outputs[0], Json::parse(runCli({"--json"}).out));
    EXPECT_EQ(outputs[1]["error"], "Стрела провиса должна быть больше 0 %");
    EXPECT_EQ(outputs[2],
              Json::parse(R"({"ok":false,"error":"Строка 3: нужно 8 полей, разделённых табуляцией, а их 7"})"));
    EXPECT_EQ(outputs[3]["rowsEvaluated"], 2);
}

TEST(Cli, BatchFromAFile) {
    const fs::path file = fs::temp_directory_path() / ("cablesel-batch-" + std::to_string(getpid()) + ".tsv");
    // The temporary stream closes with this statement, so the request is written out before the
    // program opens the file. 145 fibres is one above the limit.
    std::ofstream(file) << "50\t1\t2\t2\tZV-1\t145\tоткрытая местность\t15\n";
    const CliRun run = runCli({"--batch", file.string()});
    fs::remove(file);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Json::parse(run.out)["error"], "Число волокон должно быть не больше 144");
}

TEST(Cli, UsageErrors) {
    // Status 2 covers an unknown option, --span beside requests that bring their own, and a batch
    // file that is absent or a folder. An empty separator, a digit or an exponent letter is
    // refused too, since 2131 or 2e31 could not be read as 2.31.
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
        {{"--decimal-separator", "1"}, 2},
        {{"--batch", "/nonexistent/requests.tsv"}, 2},
        {{"--batch", "/"}, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(runCli(c.args).status, c.status) << c.args[0] << " " << c.args.back();
    EXPECT_EQ(runCli({"--version"}).out, "cablesel-cli 3.2\n");

    // Every exit status is listed in the help.
    const std::string help = runCli({"--help"}).out;
    // The line start and the blanks tie the digit to the list of statuses, so a 2 elsewhere in the
    // help does not count. The tests here expect 0 for success, 1 for a failed calculation or a
    // batch cut off, 2 for bad usage or unreadable input, 3 for a failed write and 4 for lack of
    // memory.
    for (int status = 0; status <= 4; ++status)
        EXPECT_NE(help.find("\n  " + std::to_string(status) + "  "), std::string::npos) << status;
}

// The defaults as one batch line, so its answer can be compared with that of a plain --json run.
// It has no line end; the tests add it.
const std::string kRequest = "50\t1\t2\t2\tZV-1\t16\tоткрытая местность\t15";

// Every way the input or the output can fail ends the run with a status of
// its own and says on standard error what failed and why.
TEST(Cli, FailedReadsAndWritesEndTheRunAndSayWhy) {
    const std::string cannotWrite = "Не удалось записать результат: ";
    const std::string cannotRead = "Не удалось прочитать стандартный ввод: ";
    // A reader that takes one byte and goes; the requests never end, so the
    // program must notice on its own that nobody reads any more (or be cut
    // off after a minute, status 124).
    const std::string readerGoes = "yes $'" + kRequest +
                                   "' 2>/dev/null | timeout 60 \"$CLI\" --batch - | head -c 1 >/dev/null\n" +
                                   "exit ${PIPESTATUS[1]}";
    const struct {
        const char* what;
        // Redirections inside the script win over those of runScript. /dev/full can be opened but
        // fails the writes, >&- closes the descriptor, and a folder opens as input but cannot be
        // read. The FIFO has no writer, so a plain open for reading would wait for one until
        // timeout cuts it off.
        std::string script;
        std::string input;
        // With SIGPIPE ignored, which the program inherits from the trap, the write fails and can
        // be reported, hence 3. Otherwise the signal ends it: 128 + 13 = 141. PIPESTATUS[1] picks
        // the program's status, as the pipeline by itself would give that of head.
        int status;
        // Compared in full, so the script must keep other programs quiet: yes has its errors
        // dropped because it too meets the broken pipe.
        std::string error;
    } cases[] = {
        {"text report to a full disk", "\"$CLI\" >/dev/full", "", 3, cannotWrite + "No space left on device\n"},
        {"JSON to a full disk", "\"$CLI\" --json >/dev/full", "", 3, cannotWrite + "No space left on device\n"},
        {"batch to a full disk", "\"$CLI\" --batch - >/dev/full", kRequest + "\n", 3,
         cannotWrite + "No space left on device\n"},
        {"help to a full disk", "\"$CLI\" --help >/dev/full", "", 3, cannotWrite + "No space left on device\n"},
        {"rating table to a full disk", "\"$CLI\" ratings >/dev/full", "", 3,
         cannotWrite + "No space left on device\n"},
        {"stringing table as JSON to a full disk", "\"$CLI\" stringing --json >/dev/full", "", 3,
         cannotWrite + "No space left on device\n"},
        {"sag windows of a batch to a full disk", "\"$CLI\" sag-window --clearance 10 --batch - >/dev/full",
         kRequest + "\n", 3, cannotWrite + "No space left on device\n"},
        {"subcommand help to a full disk", "\"$CLI\" stringing --help >/dev/full", "", 3,
         cannotWrite + "No space left on device\n"},
        {"standard output closed", "\"$CLI\" >&-", "", 3, cannotWrite + "Bad file descriptor\n"},
        {"batch with standard output closed", "\"$CLI\" --batch - >&-", kRequest + "\n", 3,
         cannotWrite + "Bad file descriptor\n"},
        {"reader gone, SIGPIPE ignored", "trap '' PIPE\n" + readerGoes, "", 3, cannotWrite + "Broken pipe\n"},
        {"reader gone, SIGPIPE as usual: the signal ends it", readerGoes, "", 128 + SIGPIPE, ""},
        {"standard input a folder", "\"$CLI\" --batch - </", "", 2, cannotRead + "Is a directory\n"},
        {"standard input closed", "\"$CLI\" --batch - <&-", "", 2, cannotRead + "Bad file descriptor\n"},
        {"batch file a folder", "\"$CLI\" --batch /", "", 2,
         "Не удалось открыть файл запросов \"/\": Is a directory\n"},
        {"catalogue a FIFO", "mkfifo \"$SCRATCH/zv1.txt\" && timeout 60 \"$CLI\" --catalogue-dir \"$SCRATCH\"", "", 1,
         "Каталог \"zv1.txt\" не является обычным файлом\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = runScript(c.script, kExampleCatalogues, c.input);
        EXPECT_EQ(run.status, c.status) << c.what;
        EXPECT_EQ(run.err, c.error) << c.what;
    }
}

TEST(Cli, BatchOnAFullDiskStopsAtTheFirstFailedWrite) {
    // A file size limit of 16 KiB stands in for the full disk.
    std::string requests;
    for (int i = 0; i < 1000; ++i) requests += kRequest + "\n";
    // Bash counts ulimit -f in units of 1024 bytes, and the limit applies because runScript sends
    // standard output to a file. Passing it raises SIGXFSZ, which would kill the program; with the
    // signal ignored the write fails and can be reported.
    const CliRun run = runScript("trap '' XFSZ\nulimit -f 16\n\"$CLI\" --batch -", kExampleCatalogues, requests);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "Не удалось записать результат: File too large\n");
    EXPECT_EQ(run.out.size(), 16u * 1024);
    // Every line before the cut one is whole.
    const std::vector<std::string> lines = linesOf(run.out.substr(0, run.out.rfind('\n') + 1));
    // Without a line end rfind gives npos, npos + 1 wraps to 0 and lines is empty; the loop below
    // would then check nothing.
    EXPECT_GT(lines.size(), 0u);
    for (const std::string& line : lines) EXPECT_TRUE(Json::parse(line)["ok"]);
}

TEST(Cli, OverlongBatchLinesAreSkippedInFlatMemory) {
    const Json result = Json::parse(runCli({"--json"}).out);
    const auto tooLong = [](int line) {
        return Json::parse(R"({"ok":false,"error":"Строка )" + std::to_string(line) +
                           R"(: длиннее 65536 байт, не прочитана"})");
    };

    // 32 MiB of tabs on one line, then a request: once this took gigabytes.
    const CliRun small = runCli({"--batch", "-"}, kExampleCatalogues, kRequest + "\n");
    // echo ends the line of 33554432 tabs and cat passes on the request from standard input, so
    // the program gets two lines.
    const CliRun large = runScript("{ head -c 33554432 /dev/zero | tr '\\0' '\\t'; echo; cat; } | \"$CLI\" --batch -",
                                   kExampleCatalogues, kRequest + "\n");
    EXPECT_EQ(large.status, 0);
    const std::vector<std::string> lines = linesOf(large.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Json::parse(lines[0]), tooLong(1));
    EXPECT_EQ(Json::parse(lines[1]), result);
    // Keeping the whole 32 MiB line would overshoot the 8 MiB allowed above the peak of the
    // one-request batch.
    EXPECT_LT(large.peakKiB, small.peakKiB + 8 * 1024)
        << "peak " << large.peakKiB << " KiB against " << small.peakKiB << " KiB";

    // At the bound: the height may carry leading blanks.
    const auto padded = [](size_t length) {
        const std::string head = kRequest.substr(0, kRequest.rfind('\t') + 1);
        // kRequest takes 55 bytes, two for each Cyrillic letter, and head 53 of them, so
        // padded(65536) puts 65481 blanks before the 15. A length under 55 would wrap the unsigned
        // count.
        return head + std::string(length - head.size() - 2, ' ') + "15";
    };
    // 65536 bytes are accepted, and the carriage return of a CR LF end does not count: the second
    // line has 65537 bytes before its line feed and passes, the third has as many without a
    // carriage return and is refused.
    const CliRun bound =
        runCli({"--batch", "-"}, kExampleCatalogues,
               padded(65536) + "\n" + padded(65536) + "\r\n" + padded(65537) + "\n" + padded(65537) + "\r\n");
    const std::vector<std::string> boundLines = linesOf(bound.out);
    ASSERT_EQ(boundLines.size(), 4u);
    EXPECT_EQ(Json::parse(boundLines[0]), result);
    EXPECT_EQ(Json::parse(boundLines[1]), result);
    EXPECT_EQ(Json::parse(boundLines[2]), tooLong(3));
    EXPECT_EQ(Json::parse(boundLines[3]), tooLong(4));
}

TEST(Cli, AnEndlessBatchLineStopsTheBatch) {
    const Json endless =
        Json::parse(R"({"ok":false,"error":"Строка 2: нет конца строки после 64 МиБ, чтение прекращено"})");
    const Json result = Json::parse(runCli({"--json"}).out);
    // /dev/zero once kept the batch reading for ever; `timeout` ends a hang.
    for (const char* command : {"", "ratings "}) {
        // After the request come zero bytes with no line end. The pipe's status is that of
        // timeout, which passes on the program's, so 124 here would mean a hang.
        const CliRun run = runScript("{ printf '%s\\n' " + quoted(kRequest) +
                                     "; cat /dev/zero; } | timeout 60 \"$CLI\" " + command + "--batch -");
        EXPECT_EQ(run.status, 1) << command;
        const std::vector<std::string> lines = linesOf(run.out);
        ASSERT_EQ(lines.size(), 2u) << command;
        if (*command == '\0') {
            EXPECT_EQ(Json::parse(lines[0]), result);
        }
        EXPECT_EQ(Json::parse(lines[1]), endless) << command;
    }
    // The bound holds wherever the line's end comes: a line at the bound is
    // only too long to read; one byte past it, the batch stops there.
    const Json endlessFirst =
        Json::parse(R"({"ok":false,"error":"Строка 1: нет конца строки после 64 МиБ, чтение прекращено"})");
    // 64 MiB is 67108864 bytes. A line that long is refused, the request after it is still
    // answered, and the status is 0. At 67108865 or 67108874 bytes the batch stops, the request
    // after it gets no answer, and the status is 1.
    for (const std::size_t extra : {std::size_t{0}, std::size_t{1}, std::size_t{10}}) {
        const std::size_t bytes = std::size_t{64} * 1024 * 1024 + extra;
        const CliRun run =
            runScript("{ head -c " + std::to_string(bytes) + " /dev/zero | tr '\\0' x; printf '\\n%s\\n' " +
                      quoted(kRequest) + "; } | timeout 60 \"$CLI\" --batch -");
        const std::vector<std::string> lines = linesOf(run.out);
        if (extra == 0) {
            EXPECT_EQ(run.status, 0);
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_NE(Json::parse(lines[0])["error"].get<std::string>().find("Строка 1: длиннее"), std::string::npos);
            EXPECT_EQ(Json::parse(lines[1]), result);
        } else {
            EXPECT_EQ(run.status, 1) << extra;
            ASSERT_EQ(lines.size(), 1u) << extra;
            EXPECT_EQ(Json::parse(lines[0]), endlessFirst) << extra;
        }
    }
}

TEST(Cli, BatchTextsArriveWhole) {
    const std::string nul("\0", 1);
    const Json result = Json::parse(runCli({"--json"}).out);
    // The UTF-8 byte-order mark. It stands before the first and second requests; the third has a
    // zero byte inside its span, which can come through standard input but not in a command-line
    // argument.
    const std::string mark = "\xEF\xBB\xBF";
    // A byte-order mark is skipped at the very start only.
    const CliRun run = runCli({"--batch", "-"}, kExampleCatalogues,
                              mark + kRequest + "\n" + mark + kRequest + "\n" + "5" + nul + "0" +
                                  kRequest.substr(kRequest.find('\t')) + "\n");
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Json::parse(lines[0]), result);
    EXPECT_EQ(Json::parse(lines[1])["error"], "'" + mark + "50' is not a valid floating point value");
    EXPECT_NE(lines[2].find(R"("'5\u00000' is not)"), std::string::npos) << lines[2];
    EXPECT_EQ(Json::parse(lines[2])["error"], "'5" + nul + "0' is not a valid floating point value");
}

// A locale of the C library whose decimal point is the given text, in the
// folder; false where no locale can be built (localedef or the package
// locales missing).
bool makeLocale(const fs::path& folder, const std::string& name, const std::string& decimalPoint) {
    // An existing locale is kept whatever its separator, so within a folder a name must stand for
    // one decimal point.
    if (fs::exists(folder / name / "LC_NUMERIC")) return true;
    const fs::path source = folder / (name + ".src");
    std::ofstream(source) << "LC_CTYPE\ncopy \"POSIX\"\nEND LC_CTYPE\nLC_NUMERIC\ndecimal_point \"" << decimalPoint
                          << "\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n";
    // -c makes localedef write the locale in spite of warnings, such as those for the categories
    // the source leaves out.
    const std::string command = "localedef -c -i " + quoted(source.string()) + " -f UTF-8 " +
                                quoted((folder / name).string()) + " >/dev/null 2>&1";
    // The exit status is not used, because localedef can report warnings through it and still have
    // built the locale; the file checked next decides.
    std::system(command.c_str());
    return fs::exists(folder / name / "LC_NUMERIC");
}

TEST(Cli, LocaleSeparatorThatTheOptionRefusesGivesWayToThePoint) {
    const cablesel::testing::CatalogueFolder locales;
    // With --decimal-separator given, the locale's digit is not used and no notice appears.
    const struct {
        const char* name;
        const char* decimalPoint;
        std::vector<std::string> args;
        const char* shown;
        std::string notice;
    } cases[] = {
        {"digit",
         "1",
         {},
         "2.31",
         "Десятичный разделитель локали \"1\" не годится для чисел, вместо него используется \".\"\n"},
        {"exponent",
         "e",
         {},
         "2.31",
         "Десятичный разделитель локали \"e\" не годится для чисел, вместо него используется \".\"\n"},
        {"digit, separator given", "1", {"--decimal-separator", ","}, "2,31", ""},
        {"comma", ",", {}, "2,31", ""},
    };
    for (const auto& c : cases) {
        if (!makeLocale(locales.path(), c.name, c.decimalPoint)) GTEST_SKIP() << "no locale can be built here";
        // Variables set before the command override the LC_ALL=C that runScript exports, so the
        // command is built here and not through runCli.
        std::string command =
            "LOCPATH=" + quoted(locales.path().string()) + " LC_ALL=" + quoted(c.name) + " \"$CLI\" --json";
        for (const std::string& arg : c.args) command += " " + quoted(arg);
        const CliRun run = runScript(command);
        EXPECT_EQ(run.status, 0) << c.name;
        EXPECT_EQ(Json::parse(run.out)["shown"]["maxSag"], c.shown) << c.name;
        EXPECT_EQ(run.err, c.notice) << c.name;
    }
    // Said once, not once per request.
    const CliRun batch = runScript("LOCPATH=" + quoted(locales.path().string()) + " LC_ALL=digit \"$CLI\" --batch -",
                                   kExampleCatalogues, kRequest + "\n" + kRequest + "\n");
    EXPECT_EQ(linesOf(batch.out).size(), 2u);
    EXPECT_EQ(linesOf(batch.err).size(), 1u);
    // And by the subcommands, which take the same option.
    const CliRun ratings =
        runScript("LOCPATH=" + quoted(locales.path().string()) + " LC_ALL=digit \"$CLI\" ratings --json");
    EXPECT_EQ(ratings.status, 0);
    // Relies on the loop above having built the digit locale.
    EXPECT_EQ(ratings.err, cases[0].notice);
}

TEST(Cli, RunningOutOfMemoryEndsWithAMessageNotAnAbort) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own operator new cannot be replaced by a preloaded one";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizer's own operator new cannot be replaced by a preloaded one";
#endif
#endif
    // Set before the command, the variables reach the program alone; the bash that runs the script
    // keeps its own allocator.
    const std::string preload = "LD_PRELOAD=" + quoted(CABLESEL_FAILING_ALLOCATOR) + " ";
    const struct {
        std::string arguments;
        int requests;  // lines on standard input
    } runs[] = {
        {"--batch -", 50},
        {"ratings --batch -", 5},
        {"stringing --from -10 --to 10", 0},
        {"sag-window --clearance 10 --json", 0},
        {"route " + quoted(CABLESEL_TEST_DATA_DIR "/route/line-utf8-semicolon.csv") + " --clearance 7 --json", 0},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.arguments);
        std::string requests;
        for (int i = 0; i < r.requests; ++i) requests += kRequest + "\n";
        const std::string command = " \"$CLI\" " + r.arguments;
        // A first run with nothing failing gives two references: the number of allocations, to
        // spread the failures over, and the complete output, to compare the cut ones with.
        const CliRun counted =
            runScript(preload + "CABLESEL_TEST_COUNT_ALLOCATIONS=1" + command, kExampleCatalogues, requests);
        ASSERT_EQ(counted.status, 0);
        long allocations = 0;
        // sscanf returns 1 once the number is read. Without it the count would stay 0 and each
        // point below would fail allocation 1.
        ASSERT_EQ(std::sscanf(counted.err.c_str(), "allocations %ld", &allocations), 1) << counted.err;

        // Memory runs out at the first allocation (before main), and at
        // points spread over the whole run: while the options are read, a
        // request is calculated, a line is written, the program ends.
        constexpr int kPoints = 40;
        for (int point = 0; point < kPoints; ++point) {
            // Multiplying before dividing keeps the steps even for small counts. With 4000
            // allocations the points are 1, 101, 201 and so on up to 3901, so they stay between 1
            // and the count. Under 40 allocations some points fall together.
            const long failing = 1 + allocations * point / kPoints;
            const CliRun run = runScript(preload + "CABLESEL_TEST_FAIL_ALLOCATION=" + std::to_string(failing) + command,
                                         kExampleCatalogues, requests);
            EXPECT_EQ(run.status, 4) << "allocation " << failing;
            EXPECT_EQ(run.err, "Не хватило памяти, работа прервана\n") << "allocation " << failing;
            // What was written is whole lines of what a run with memory
            // enough writes.
            EXPECT_TRUE(run.out.empty() || run.out.back() == '\n') << "allocation " << failing;
            // An empty output passes too, as it must when memory runs out before the first write.
            EXPECT_TRUE(counted.out.starts_with(run.out)) << "allocation " << failing;
        }
    }
}

// Every long option, as "--span", in the text.
std::set<std::string> longOptionsIn(const std::string& text) {
    // The match is greedy, so --sag-from is taken whole and not as --sag.
    static const std::regex option("--[a-z][a-z-]*");
    std::set<std::string> options;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        options.insert(it->str());
    return options;
}

// Each subcommand lists the options of the main command and its own.
TEST(Cli, HelpOfEachSubcommand) {
    // A new option of the main command has to be added here, and to left for each subcommand that
    // does not take it.
    const std::set<std::string> common = {"--help",
                                          "--span",
                                          "--sag",
                                          "--wind-region",
                                          "--icing-region",
                                          "--cable-type",
                                          "--fibres",
                                          "--terrain",
                                          "--height",
                                          "--catalogue-dir",
                                          "--decimal-separator",
                                          "--json",
                                          "--batch",
                                          "--method",
                                          "--voltage-class",
                                          "--multi-circuit",
                                          "--gamma-wind",
                                          "--gamma-ice",
                                          "--ice-temperature",
                                          "--max-temperature",
                                          "--min-temperature"};
    const struct {
        const char* name;
        std::set<std::string> own;
        std::set<std::string> left = {};  // of the main command's
    } subcommands[] = {
        {"ratings", {}},
        {"stringing", {"--rating", "--from", "--to", "--step", "--returns"}},
        {"sag-window", {"--clearance", "--ground-rise", "--sag-from", "--sag-to"}},
        // The pole list gives the span and the height; a route is one file.
        {"route", {"--clearance", "--from", "--to", "--step", "--returns"}, {"--span", "--height", "--batch"}},
    };
    const CliRun main = runCli({"--help"});
    for (const auto& s : subcommands) {
        // Named in the main help with an example.
        EXPECT_NE(main.out.find("Пример: cablesel-cli " + std::string(s.name) + " "), std::string::npos) << s.name;
        const CliRun help = runCli({s.name, "--help"});
        EXPECT_EQ(help.status, 0);
        // Common plus own minus left: for route 21 + 5 - 3 = 23 options.
        std::set<std::string> expected = common;
        expected.insert(s.own.begin(), s.own.end());
        for (const std::string& left : s.left) expected.erase(left);
        // Equal sets fail both ways, on an option missing from the help and on one that the tables
        // above do not know.
        EXPECT_EQ(longOptionsIn(help.out), expected) << s.name;
        EXPECT_NE(help.out.find("Usage: cablesel-cli " + std::string(s.name) + " [OPTIONS]"), std::string::npos);
    }
}

// The manual page is written by hand; it must name the options that the
// help of the command and of its subcommands lists, no others, and every
// cable type and terrain the engine knows.
TEST(Cli, ManualPageCoversTheHelpAndTheEngineNames) {
    // The page source writes the hyphens of options as \-, so \-\-span must become --span before
    // longOptionsIn can find it.
    const std::string page = std::regex_replace(readFile(CABLESEL_MAN_PAGE), std::regex(R"(\\-)"), "-");
    // readFile gives an empty text for a file it cannot open, so a wrong path stops the test here.
    ASSERT_FALSE(page.empty());
    std::set<std::string> helpOptions;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                                 {"ratings", "--help"},
                                                 {"stringing", "--help"},
                                                 {"sag-window", "--help"},
                                                 {"route", "--help"},
                                                 {"report", "--help"},
                                                 {"catalogue", "--help"},
                                                 {"catalogue", "show", "--help"},
                                                 {"catalogue", "check", "--help"},
                                                 {"catalogue", "export", "--help"},
                                                 {"catalogue", "import", "--help"}}) {
        const CliRun help = runCli(args);
        ASSERT_EQ(help.status, 0);
        helpOptions.merge(longOptionsIn(help.out));
        // args[0] is the top command, so catalogue and its show, check, export and import look for
        // the same section, .SS catalogue.
        EXPECT_NE(page.find(args.size() > 1 ? ".SS " + args[0] : ".SH OPTIONS"), std::string::npos) << args[0];
    }
    EXPECT_EQ(longOptionsIn(page), helpOptions);
    // The engine's own tables drive these loops, so a new cable type or terrain fails the test
    // until the page names it, a cable type together with its catalogue file.
    for (const CableTypeDefinition& type : kCableTypes) {
        EXPECT_NE(page.find(type.name), std::string::npos) << type.name;
        EXPECT_NE(page.find(type.catalogue.fileName), std::string::npos) << type.catalogue.fileName;
    }
    for (const TerrainDefinition& terrain : kTerrains)
        EXPECT_NE(page.find(terrain.name), std::string::npos) << terrain.name;
}

}  // namespace
