// Runs cablesel-cli route on the pole lists of the tests, as a script would,
// and checks what it writes against the route calculated directly.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "analysis/Route.h"
#include "tests/cli/CliRun.h"
#include "tests/support/AnalysisDesigns.h"
#include "tests/support/CatalogueFolder.h"

using namespace cablesel;
using cablesel::testing::CatalogueFolder;
using cablesel::testing::CliRun;
using cablesel::testing::keysOf;
using cablesel::testing::kShippedCatalogues;
using cablesel::testing::linesOf;
using cablesel::testing::runCli;
using Json = nlohmann::ordered_json;
using Args = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// Each test runs the command through runCli against the shipped data and looks at the exit status
// and the text written to stdout and stderr. The text report is checked by whole lines written out
// here, the JSON by calculating the same pole list with computeRoute and comparing the two, the
// failures by a table of calls. The tests share only constants and hasLine, so their order does
// not matter.
const fs::path kRouteData = CABLESEL_TEST_DATA_DIR "/route";
const fs::path kShipped = CABLESEL_SHIPPED_DATA_DIR;

// Compares whole lines, so the padding of the columns counts too; where the line stands in the
// report does not.
bool hasLine(const std::string& text, const std::string& line) {
    for (const std::string& l : linesOf(text))
        if (l == line) return true;
    return false;
}

TEST(RouteCli, TextPerSectionAndSpanThenTheRoute) {
    const CliRun run = runCli({"route", (kRouteData / "line-utf8-semicolon.csv").string(), "--clearance", "7",
                               "--decimal-separator", ",", "--step", "40"},
                              kShipped);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Трасса: опор 8, пролётов 7, анкерных участков 3 (файл UTF-8, разделитель полей \";\")");
    for (const char* line : {
             "Участок 2: опоры А4 — А6 (строки 5–7), пролётов 2",
             "Приведённый пролёт 68,86 м, наибольший 75,2 м, высота подвеса 13 м",
             "При приведённом пролёте: Необходимо выбрать кабель на 5кН",
             "При наибольшем пролёте: Необходимо выбрать кабель на 6кН",
             "    11        5       1,59      94,1  выбран",
             "5 — А6    75,20     13,00    10,00        5,00          4,72     0,27       6,00  НЕ ПРОХОДИТ",
             "А4 — 5    60,00     13,00    13,00        1,00          3,00     8,99       7,00  проходит",
             "Монтажная таблица: кабель на 5 кН (строка 11 каталога), без ветра и гололёда: стрелы провиса "
             "приведённого пролёта и каждого пролёта участка; время возвратов волны — в приведённом пролёте",
             "Температура  Натяжение       пролёта      волны   А4 — 5   5 — А6",
         })
        EXPECT_TRUE(hasLine(run.out, line)) << line;
    // The route's own lines close the report.
    const std::vector<std::string> summary(lines.end() - 4, lines.end());
    // Comparing one vector fixes the order of the four lines and lets nothing follow them. The
    // governing rating is the largest of 4, 5 and 4 kN; the 6 kN of section 2's longest span does
    // not enter it.
    EXPECT_EQ(summary,
              (std::vector<std::string>{"Итог трассы", "Номиналы участков: 1: 4 кН, 2: 5 кН, 3: 4 кН",
                                        "Определяющий номинал: 5 кН (участок 2)", "Не проходят по габариту: 5 — А6"}));
}

// The same line in both encodings and with all three separators: the JSON
// holds the route as the library calculates it, to the last bit.
TEST(RouteCli, JsonIsTheRouteOfTheLibrary) {
    // These must match the options of the call below: clearance is 7 on both sides, and the rest
    // is left at the defaults of both, which have to agree.
    RouteParameters parameters;
    parameters.clearance = 7;
    for (const char* file : {"line-utf8-semicolon.csv", "line-1251-tab.csv", "line-english-comma.csv"}) {
        SCOPED_TRACE(file);
        const CliRun run = runCli({"route", (kRouteData / file).string(), "--clearance", "7", "--json"}, kShipped);
        // A failed run may have no JSON to parse, so stop first and show its stderr. ASSERT leaves
        // the whole test, so the remaining files are not tried.
        ASSERT_EQ(run.status, 0) << run.err;
        const Json json = Json::parse(run.out);
        const Route route = computeRoute(readPoleList(kRouteData / file), InputTexts{}, kShippedCatalogues, parameters);

        // ordered_json keeps the keys as they were written, so moving a key fails as well as
        // dropping one.
        EXPECT_EQ(keysOf(json), (Args{"ok", "encoding", "separator", "poles", "sections", "governing",
                                      "sectionsWithoutCable", "failingSpans"}));
        EXPECT_EQ(json["ok"], true);
        EXPECT_EQ(json["poles"].size(), route.poles.poles.size());
        // EXPECT_EQ on doubles allows no rounding: the printed number has to read back as the same
        // value. The pole lists must give a governing section, as it is dereferenced here.
        EXPECT_EQ(json["governing"]["rating"].get<double>(), route.governing->rating);
        EXPECT_EQ(json["failingSpans"], Json(route.failingSpans));
        ASSERT_EQ(json["sections"].size(), route.sections.size());
        for (std::size_t k = 0; k < route.sections.size(); ++k) {
            const RouteSection& section = route.sections[k];
            const Json& s = json["sections"][k];
            EXPECT_EQ(s["rulingSpan"].get<double>(), section.rulingSpan);
            EXPECT_EQ(s["choice"]["verdict"], section.choice.result->verdict);
            EXPECT_EQ(s["choice"]["values"]["maxTension"].get<double>(),
                      section.choice.result->value(ResultField::maxTension));
            EXPECT_EQ(s["ratings"]["rows"].size(), section.ratings->rows.size());
            ASSERT_EQ(s["spans"].size(), section.spans.size());
            for (std::size_t i = 0; i < section.spans.size(); ++i) {
                const RouteSpan& span = section.spans[i];
                const Json& j = s["spans"][i];
                // Ties the name iceOnlySag to index 4 of the sags; a new order of that array has
                // to be followed here.
                EXPECT_EQ(j["sags"]["iceOnlySag"].get<double>(), span.sags[4]);
                EXPECT_EQ(j["clearance"].get<double>(), span.clearance);
                EXPECT_EQ(j["passes"], *span.passes);
            }
            const Json& rows = s["stringing"]["rows"];
            ASSERT_EQ(rows.size(), section.stringing->spanSags.size());
            for (std::size_t r = 0; r < rows.size(); ++r)
                EXPECT_EQ(rows[r]["spanSags"].get<std::vector<double>>(), section.stringing->spanSags[r]);
        }
    }
}

TEST(RouteCli, FileErrorsAndBadOptions) {
    CatalogueFolder folder;
    const std::string bad = folder.write("bad.csv", "pole;span;height\nA;5o;10\nB;;10\n").string();
    const std::string line = (kRouteData / "line-utf8-semicolon.csv").string();
    const std::string badNumber = "Строка 2, столбец \"Пролёт, м\": \"5o\" не является числом";
    // Pole lists that are missing or malformed end with status 1 and most refused options with 2,
    // though --sag abc gives 1 where --clearance abc gives 2. With --json the error is an object
    // on stdout instead of a message on stderr.
    const struct {
        const char* what;
        Args args;
        int status;
        std::string out;
        std::string err;  // its first line
    } cases[] = {
        {"a file that is not there", {"route", "missing.csv"}, 1, "", "Список опор \"missing.csv\" не найден"},
        {"a bad file", {"route", bad}, 1, "", badNumber},
        {"a bad file, JSON", {"route", bad, "--json"}, 1, Json{{"ok", false}, {"error", badNumber}}.dump() + "\n", ""},
        {"a bad request", {"route", line, "--sag", "abc"}, 1, "", "'abc' is not a valid floating point value"},
        {"no file", {"route"}, 2, "", "FILE is required"},
        {"a span", {"route", line, "--span", "50"}, 2, "", "The following arguments were not expected: 50 --span"},
        {"a batch", {"route", line, "--batch", "-"}, 2, "", "The following arguments were not expected: - --batch"},
        {"clearance 0",
         {"route", line, "--clearance", "0"},
         2,
         "",
         "Требуемый габарит до земли должен быть больше 0 м"},
        {"clearance not a number",
         {"route", line, "--clearance", "abc"},
         2,
         "",
         "Значение --clearance \"abc\" не является числом (десятичный разделитель \".\")"},
        {"step 0", {"route", line, "--step", "0"}, 2, "", "Шаг температуры должен быть больше 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun run = runCli(c.args, kShipped);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        const std::vector<std::string> err = linesOf(run.err);
        // Only the first line counts, so text after it may change; the check for empty keeps
        // front() off an empty vector.
        EXPECT_EQ(err.empty() ? "" : err.front(), c.err);
    }
}

}  // namespace
