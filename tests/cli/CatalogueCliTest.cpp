// Runs cablesel-cli catalogue as a designer would on the shipped catalogues
// and on broken copies, and checks its output against the analysis library.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "analysis/CatalogueCheck.h"
#include "analysis/CatalogueCsv.h"
#include "analysis/CatalogueTable.h"
#include "tests/cli/CliRun.h"
#include "tests/support/CatalogueFolder.h"

using namespace cablesel;
using cablesel::testing::CatalogueFolder;
using cablesel::testing::CliRun;
using cablesel::testing::linesOf;
using cablesel::testing::readFile;
using cablesel::testing::runCli;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

// The tests only read from this folder; whatever they write goes into a CatalogueFolder or a path
// inside one.
const fs::path kShipped = CABLESEL_SHIPPED_DATA_DIR;

// The text output is compared with literal lines, while the JSON is compared value by value with
// what readCatalogueTable gets from the same file, so a change to a shipped number touches only
// the literals here.
TEST(CatalogueCli, ShowLabelsEveryRowAndTheJsonHoldsTheSameValues) {
    const CliRun text = runCli({"catalogue", "show", "QR-2", "--decimal-separator", ","}, kShipped);
    ASSERT_EQ(text.status, 0) << text.err;
    const std::vector<std::string> lines = linesOf(text.out);
    // The title, two lines of column names broken as the windows break them,
    // the units and the rows.
    ASSERT_EQ(lines.size(), 4u + 24u);
    // The fatal size check above has to come first: it guarantees 28 lines, so index 27 below
    // exists and is the last row.
    EXPECT_EQ(lines[0],
              "Каталог QR-2: qr2.txt, строк 24; подбор просматривает строки 1–24 (блоков номиналов — 4, в каждом 6 "
              "строк, по одной на группу волокон)");
    EXPECT_EQ(lines[1],
              "                                                          Модуль                        Допустимая");
    EXPECT_EQ(lines[2],
              "Строка  Слот  Блок  Группа  Волокон  Номинал  Диаметр  упругости  Масса  Сечение  ТКЛР    нагрузка  "
              "Позиция 2  Позиция 3  Позиция 4  Позиция 6  Подбор");
    // Row 24 is slot 23, which gives block 23 / 6 + 1 = 4 and group 23 % 6 = 5. The comma in 11,7
    // comes from --decimal-separator.
    EXPECT_EQ(lines[27],
              "    24    23     4       5   97–144       30       16         14    250       60  2E-6        11,7  "
              "      144         12        1,7        320  просматривает");

    const CliRun json = runCli({"catalogue", "show", "QR-2", "--json"}, kShipped);
    ASSERT_EQ(json.status, 0) << json.err;
    const Json shown = Json::parse(json.out);
    const CatalogueTable table = readCatalogueTable(CableType::qr2, kShipped / "qr2.txt");
    ASSERT_EQ(shown["rows"].size(), table.rows.size());
    // Slots count from 0 in file order, six rows to a rating block. For r = 7 the integer division
    // gives block 2 and the remainder gives group 1.
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const Json& row = shown["rows"][r];
        EXPECT_EQ(row["slot"], r);
        EXPECT_EQ(row["ratingBlock"], r / 6 + 1);
        EXPECT_EQ(row["fibreGroup"], r % 6);
        EXPECT_EQ(row["searched"], true);
        for (const CatalogueFieldName& field : kCatalogueFieldNames)
            EXPECT_EQ(row[std::string(field.jsonKey)].get<double>(), table.value(r, field.field));
        // Unused positions are keyed by their number in the row counted from 1, as a string, so
        // position "6" is values[5].
        EXPECT_EQ(row["unusedPositions"]["6"].get<double>(), table.rows[r].values[5]);
    }
}

// Shipped catalogues must come out with no errors or warnings; a damaged copy of one must then
// report two warnings and one error together, and the error must turn the exit status to 1.
TEST(CatalogueCli, CheckListsEveryProblemAndAnErrorEndsWithStatusOne) {
    for (const CableTypeDefinition& type : kCableTypes) {
        const CliRun clean = runCli({"catalogue", "check", std::string(type.name)}, kShipped);
        EXPECT_EQ(clean.status, 0) << type.name << clean.out << clean.err;
        EXPECT_EQ(linesOf(clean.out).back(), "Ошибок: 0, предупреждений: 0");
    }
    CatalogueFolder folder;
    std::string zv2 = readFile(kShipped / "zv2.txt");
    // The match starts at the newline, so adding 1 gives the start of the row itself. This relies
    // on the shipped file having a row that begins with "6 72" as its third line. The replacement
    // runs up to the next newline and leaves it in place, so later rows keep their line numbers.
    const std::size_t third = zv2.find("\n6 72") + 1;
    // Line 3: a negative mass and one value too many.
    zv2.replace(third, zv2.find('\n', third) - third, "6 72 11.2 9.2 -1 12 6.8E-06 2.1 0.5");
    zv2 += "40 36 10.4 9.2 100 12 6.8E-06 2.1\n";
    // The file name does not tell the cable type, so the runs below must pass --type.
    const fs::path file = folder.write("kabel.txt", zv2);

    const CliRun text = runCli({"catalogue", "check", file.string(), "--type", "ZV-2"});
    EXPECT_EQ(text.status, 1);
    const std::vector<std::string> lines = linesOf(text.out);
    ASSERT_EQ(lines.size(), 5u) << text.out;
    EXPECT_EQ(lines[1], "предупреждение: Строку 26 расчёт не использует: подбор просматривает первые 25 строк");
    EXPECT_EQ(lines[2], "предупреждение: Строка 3: значений больше 8, лишние (1) расчёт не читает");
    EXPECT_EQ(lines[3], "ошибка: Строка 3, \"Масса, кг/км\": -1 — значение должно быть больше 0");
    EXPECT_EQ(lines[4], "Ошибок: 1, предупреждений: 2");

    const CliRun json = runCli({"catalogue", "check", file.string(), "--type", "ZV-2", "--json"});
    EXPECT_EQ(json.status, 1);
    const Json checked = Json::parse(json.out);
    EXPECT_EQ(checked["ok"], false);
    EXPECT_EQ(checked["errors"], 1);
    EXPECT_EQ(checked["problems"][2]["line"], 3);
    EXPECT_EQ(checked["problems"][2]["field"], "massPerKm");
    // The surplus row is reported against the table as a whole, so its line is null even though
    // the message names row 26.
    EXPECT_EQ(checked["problems"][0]["line"], nullptr);
}

TEST(CatalogueCli, ExportThenImportWritesTheSameCatalogue) {
    CatalogueFolder folder;
    const CliRun exported = runCli({"catalogue", "export", "ZV-1", "--csv", (folder.path() / "zv1.csv").string(),
                                    "--catalogue-dir", kShipped.string(), "--decimal-separator", ","});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // The CSV was exported with decimal commas, yet the import is given no separator option and
    // must still read the numbers correctly.
    const CliRun imported = runCli({"catalogue", "import", (folder.path() / "zv1.csv").string(), "--type", "ZV-1",
                                    "--output", (folder.path() / "zv1.txt").string()});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "Записан каталог ZV-1: " + (folder.path() / "zv1.txt").string() + ", строк 50\n");
    // The expected text is the shipped table written out again by the library, so layout
    // differences in the shipped file itself do not matter.
    EXPECT_EQ(readFile(folder.path() / "zv1.txt"),
              catalogueFileText(readCatalogueTable(CableType::zv1, kShipped / "zv1.txt")));
    // The file calculates as the shipped one.
    const CliRun ours = runCli({"--json", "--span", "120", "--catalogue-dir", folder.path().string()});
    const CliRun theirs = runCli({"--json", "--span", "120", "--catalogue-dir", kShipped.string()});
    // Comparing two runs avoids storing calculation results here. The import was written as
    // zv1.txt, the shipped file's name, so that its folder can stand in for the shipped one.
    EXPECT_EQ(ours.out, theirs.out);
}

// Both imports aim at a file that already holds "old", which shows that a failed import neither
// replaces nor empties an existing catalogue.
TEST(CatalogueCli, ImportWithErrorsWritesNothing) {
    CatalogueFolder folder;
    const fs::path csv = folder.write("table.csv",
                                      "Номинал;Группа волокон;Диаметр;Модуль упругости;Масса;Сечение;ТКЛР;Допустимая "
                                      "нагрузка\n6;1;10;9;100;12;6.8E-6;2.1\n6;1;10;9;100;12;6.8E-6;2.1\n");
    const fs::path target = folder.write("zv2.txt", "old\n");
    const CliRun run = runCli({"catalogue", "import", csv.string(), "--type", "ZV-2", "--output", target.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "Строка 3: номинал 6 кН и группа волокон 1 уже есть в строке 2\n"
              "Номинал 6 кН (строка 2): нет строки группы волокон 2 (37–48 волокон)\n"
              "Номинал 6 кН (строка 2): нет строки группы волокон 3 (49–72 волокон)\n"
              "Номинал 6 кН (строка 2): нет строки группы волокон 4 (73–96 волокон)\n"
              "Номинал 6 кН (строка 2): нет строки группы волокон 5 (97–144 волокон)\n");
    EXPECT_EQ(readFile(target), "old\n");

    // A table that imports but fails the check is not written either.
    const fs::path short_ = folder.write("short.csv",
                                         "rating;fibres;diameter;elastic-modulus;mass;cross-section;thermal-expansion;"
                                         "permissible-load\n6;36;10;9;100;12;6.8E-6;2.1\n6;48;10;9;100;12;6.8E-6;2.1\n"
                                         "6;72;10;9;100;12;6.8E-6;2.1\n6;96;10;9;100;12;6.8E-6;2.1\n"
                                         "6;144;10;9;100;12;6.8E-6;2.1\n");
    // This table uses the other column names and gives fibre counts instead of group numbers: 36,
    // 48, 72, 96 and 144 fill groups 1 to 5, so no group is missing. It holds a single rating
    // block, five rows in all, and is refused only at the check.
    const CliRun checked =
        runCli({"catalogue", "import", short_.string(), "--type", "ZV-2", "--output", target.string()});
    EXPECT_EQ(checked.status, 1);
    // Only the closing line is compared, because the problems found by the check may be listed
    // before it.
    EXPECT_EQ(linesOf(checked.err).back(), "Файл " + target.string() + " не записан: в таблице есть ошибки");
    EXPECT_EQ(readFile(target), "old\n");
}

TEST(CatalogueCli, UsageErrorsAndUnreadableFiles) {
    // Status 2 stands for arguments that cannot be accepted, status 1 for files that cannot be
    // read. The first three cases need no files on disk, since the arguments are rejected before a
    // missing file is reported.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"catalogue", "show", "table.txt"},
         2,
         "Тип кабеля файла table.txt не ясен из его имени: укажите --type (ZV-1, ZV-2, QR-1, QR-2)\n"},
        {{"catalogue", "show", "ZV-1", "--type", "QR-1"}, 2, "Тип ZV-1 и --type QR-1 не совпадают\n"},
        {{"catalogue", "check", "zv1.txt", "--type", "ZV-9"},
         2,
         "Значение --type \"ZV-9\": известны ZV-1, ZV-2, QR-1, QR-2\n"},
        {{"catalogue", "show", "ZV-2", "--catalogue-dir", "/nonexistent"}, 1, "File not found\n"},
        {{"catalogue", "import", "/nonexistent.csv", "--type", "ZV-2", "--output", "x.txt"},
         1,
         "Файл таблицы \"/nonexistent.csv\" не найден\n"},
    };
    // The third argument labels a failed case, so each case needs at least three arguments.
    for (const auto& c : cases) {
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.status, c.status) << c.args[2];
        EXPECT_EQ(run.err, c.err) << c.args[2];
    }
}

}  // namespace
