/*
 * Tests the catalogue tools on the shipped catalogues and on damaged copies of them: the check
 * that lists problems, and the CSV export and import. The helpers read a file's bytes, split them
 * into lines for editing and join them again; the result goes through a catalogue folder back into
 * a table. Expected messages are compared whole and in order, so a change of wording, numbering or
 * sequence in the tools shows up here. One test also runs the calculation, to prove that an
 * imported catalogue gives the same results as the shipped one.
 */
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/CatalogueCheck.h"
#include "analysis/CatalogueCsv.h"
#include "analysis/CatalogueTable.h"
#include "engine/Calculation.h"
#include "engine/InputTexts.h"
#include "engine/NumberText.h"
#include "tests/support/CatalogueFolder.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/NullSink.h"

using namespace cablesel;
using cablesel::testing::CatalogueFolder;
using cablesel::testing::errorOf;

namespace {

const std::filesystem::path kShipped = CABLESEL_SHIPPED_DATA_DIR;

// Read in binary, so that comparisons see the line ends as stored. A file that cannot be opened
// gives an empty string, not an error.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the newline and it is put back here, so joined() restores the text; a last
    // line without a newline gains one.
    for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line;
    return text;
}

CatalogueTable shipped(CableType type) { return readCatalogueTable(type, kShipped / catalogueFileName(type)); }

// Keeps the order of the problems, so the expected lists below fix the order of the messages as
// well as their text.
std::vector<std::string> messagesOf(const std::vector<CatalogueProblem>& problems, CatalogueSeverity severity) {
    std::vector<std::string> messages;
    for (const CatalogueProblem& p : problems)
        if (p.severity == severity) messages.push_back(p.message);
    return messages;
}

TEST(CatalogueCheck, ShippedCataloguesAreClean) {
    for (const CableTypeDefinition& type : kCableTypes) {
        SCOPED_TRACE(type.name);
        const CatalogueTable table = shipped(type.type);
        // Exactly the number of lines needed: a surplus line would never be used by the search.
        EXPECT_EQ(static_cast<int>(table.rows.size()), type.catalogue.linesNeeded());
        // Warnings fail the test as well as errors.
        for (const CatalogueProblem& p : checkCatalogue(table, ",")) ADD_FAILURE() << p.message;
    }
}

TEST(CatalogueCheck, BrokenFilesGiveEveryProblemWithItsLine) {
    const std::vector<std::string> zv2 = linesOf(fileText(kShipped / "zv2.txt"));
    // Works on a copy, so each case starts from the shipped lines and its edit does not reach the
    // next case.
    const auto edited = [&](auto change) {
        std::vector<std::string> lines = zv2;
        change(lines);
        return joined(lines);
    };
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    } cases[] = {
        {"a missing line mid-block",
         edited([](auto& l) { l.erase(l.begin() + 7); }),
         {"Каталог неполон: нужно строк не менее 25 (блоков номиналов — 5, в каждом 5 строк, по одной на группу "
          "волокон), прочитано 24",
          "Строка 10: номинал 12 кН не равен номиналу 9 кН первой строки своего блока (строка 6): строка пропущена "
          "или лишняя?",
          "Строка 15: номинал 20 кН не равен номиналу 12 кН первой строки своего блока (строка 11): строка "
          "пропущена или лишняя?",
          "Строка 20: номинал 30 кН не равен номиналу 20 кН первой строки своего блока (строка 16): строка "
          "пропущена или лишняя?"},
         {}},
        {"a doubled line",
         edited([](auto& l) { l.insert(l.begin() + 2, l[2]); }),
         {"Строка 6: номинал блока 6 кН не больше номинала предыдущего блока 6 кН (строка 1): номиналы должны расти "
          "от блока к блоку",
          "Строки 7–10: номинал 9 кН не равен номиналу 6 кН первой строки своего блока (строка 6): строка пропущена "
          "или лишняя?",
          "Строки 12–15: номинал 12 кН не равен номиналу 9 кН первой строки своего блока (строка 11): строка пропущена "
          "или лишняя?",
          "Строки 17–20: номинал 20 кН не равен номиналу 12 кН первой строки своего блока (строка 16): строка "
          "пропущена "
          "или лишняя?",
          "Строки 22–25: номинал 30 кН не равен номиналу 20 кН первой строки своего блока (строка 21): строка "
          "пропущена "
          "или лишняя?"},
         {"Строку 26 расчёт не использует: подбор просматривает первые 25 строк"}},
        {"a rating out of order",
         edited([](auto& l) {
             for (int i = 10; i < 15; ++i) l[i].replace(0, 2, "8 ");
         }),
         {"Строка 11: номинал блока 8 кН не больше номинала предыдущего блока 9 кН (строка 6): номиналы должны "
          "расти от блока к блоку"},
         {}},
        {"a negative mass",
         edited([](auto& l) { l[3] = "6 96 11.6 9.2 -118 12 6.8E-06 2.1\n"; }),
         {"Строка 4, \"Масса, кг/км\": -118 — значение должно быть больше 0"},
         {}},
        {"a short file",
         edited([](auto& l) { l.resize(3); }),
         {"Каталог неполон: нужно строк не менее 25 (блоков номиналов — 5, в каждом 5 строк, по одной на группу "
          "волокон), прочитано 3"},
         {}},
        {"a short line and a word",
         edited([](auto& l) {
             l[0] = "6 36 10.4 9.2 100 12 6.8E-06\n";
             l[4] = "6 144 11,6 9.2 124 12 6.8E-06 2.1\n";
         }),
         {"Каталог неполон: нужно строк не менее 25 (блоков номиналов — 5, в каждом 5 строк, по одной на группу "
          "волокон), прочитано 24",
          "Строки 1–2 читаются как одна строка каталога: в строке 1 меньше 8 значений, и все следующие строки "
          "сдвинуты",
          "Строка 5: Invalid numeric input",
          "Строка 6: номинал 9 кН не равен номиналу 6 кН первой строки своего блока (строка 1): строка пропущена "
          "или лишняя?",
          "Строка 11: номинал 12 кН не равен номиналу 9 кН первой строки своего блока (строка 7): строка пропущена "
          "или лишняя?",
          "Строка 16: номинал 20 кН не равен номиналу 12 кН первой строки своего блока (строка 12): строка пропущена "
          "или лишняя?",
          "Строка 21: номинал 30 кН не равен номиналу 20 кН первой строки своего блока (строка 17): строка пропущена "
          "или лишняя?"},
         {"Строка 1: значений больше 8, лишние (7) расчёт не читает"}},
        // The calculation fails on it although the search never reaches it.
        {"a word past the search",
         edited([](auto& l) { l.push_back("40 36 10,4 9.2 100 12 6.8E-06 2.1\n"); }),
         {"Строка 26: Invalid numeric input"},
         {"Строку 26 расчёт не использует: подбор просматривает первые 25 строк"}},
        {"warnings only",
         edited([](auto& l) {
             // Four doubtful things in one line, none of them an error: a ninth value, a diameter
             // of 104 against the usual 40 at most, an expansion of 6.8E-05 against 5E-5, and a
             // permissible load of 7 kN above the rating of 6 kN.
             l[0] = "6 36 104 9.2 100 12 6.8E-05 7 1\n";
             l.push_back("40 36 10.4 9.2 100 12 6.8E-06 2.1\n");
         }),
         {},
         {"Строку 26 расчёт не использует: подбор просматривает первые 25 строк",
          "Строка 1: значений больше 8, лишние (1) расчёт не читает",
          "Строка 1, \"Диаметр, мм\": 104 вне обычных пределов 5–40 (наружный диаметр самонесущих кабелей — от 5 до "
          "40 мм)",
          "Строка 1, \"ТКЛР, 1/°C\": 0,000068 вне обычных пределов 1E-7–0,00005 (арамидные или стеклопластиковые "
          "силовые элементы в полиэтиленовой оболочке дают кабелю ТКЛР в этих пределах)",
          "Строка 1: допустимая нагрузка 7 кН больше номинала 6 кН"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CatalogueFolder folder;
        const CatalogueTable table = readCatalogueTable(CableType::zv2, folder.write("zv2.txt", c.bytes));
        // The separator is the decimal sign used in the messages, hence "0,000068" in the expected
        // texts.
        const std::vector<CatalogueProblem> problems = checkCatalogue(table, ",");
        EXPECT_EQ(messagesOf(problems, CatalogueSeverity::error), c.errors);
        EXPECT_EQ(messagesOf(problems, CatalogueSeverity::warning), c.warnings);
        // Warnings alone must not count as an error; the last case covers that.
        EXPECT_EQ(hasCatalogueError(problems), !c.errors.empty());
    }
}

TEST(CatalogueCsv, ExportThenImportGivesTheSameTableAndImportThenExportTheSameCsv) {
    for (const CableTypeDefinition& type : kCableTypes) {
        SCOPED_TRACE(type.name);
        const CatalogueTable table = shipped(type.type);
        // Both decimal signs must survive the round trip.
        for (const char* separator : {",", "."}) {
            const std::string csv = exportCatalogueCsv(table, separator);
            const CatalogueTable imported = importCatalogueCsv(csv, type.type);
            EXPECT_EQ(catalogueFileText(imported), catalogueFileText(table));
            // Guards the indexing in the loop below.
            ASSERT_EQ(imported.rows.size(), table.rows.size());
            // The numbers are compared exactly, without a tolerance, so the export has to write
            // enough digits to restore each double.
            for (std::size_t r = 0; r < table.rows.size(); ++r)
                EXPECT_EQ(imported.rows[r].values, table.rows[r].values);
            EXPECT_EQ(exportCatalogueCsv(imported, separator), csv);
        }
    }
}

TEST(CatalogueCsv, ExportNamesEveryColumnInRussian) {
    CatalogueTable table;
    table.type = CableType::qr1;
    // A single row stands at the first place of the first block, which for QR-1 is fibre group 0.
    // The exported group comes from that place, since the values do not hold it.
    table.rows.push_back(emptyCatalogueRow(CableType::qr1));
    // Eleven values in the order of the catalogue line. The export puts the named columns first
    // and the others after them under their position numbers: 16, 2, 1.7 and 192 are positions 2,
    // 3, 4 and 6.
    table.rows[0].values = {4, 16, 2, 1.7, 9.6, 192, 8.8, 85, 8, 7.2e-6, 1.3};
    EXPECT_EQ(exportCatalogueCsv(table, ","),
              "Номинал, кН;Группа волокон;Диаметр, мм;Модуль упругости, кН/мм²;Масса, кг/км;Сечение, мм²;ТКЛР, "
              "1/°C;Допустимая нагрузка, кН;Позиция 2;Позиция 3;Позиция 4;Позиция 6\r\n"
              "4;0;9,6;8,8;85;8;7,2E-6;1,3;16;2;1,7;192\r\n");
}

// A maker's sheet as a designer types it: English names, Windows-1251 is not
// needed for them, TAB, decimal comma, fibre counts, rows out of order.
std::string sheetOf(const CatalogueTable& table, bool shuffled) {
    std::string text =
        "rating\tfibres\tdiameter\telastic-modulus\tmass\tcross-section\tthermal-expansion\tpermissible-load\n";
    std::vector<std::string> rows;
    // The largest fibre count of each group, indexed by the group number: group 4 is written as 96
    // fibres, and the import has to find the group again from the count.
    const int upTo[] = {0, 36, 48, 72, 96, 144};
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const std::vector<double>& v = table.rows[r].values;
        std::string row = formatExact(v[0], ",") + "\t" + std::to_string(upTo[catalogueRowPlace(table.type, r).group]);
        // Starts at 2 because value 0 is already written and value 1, position 2 of the line, has
        // no column in this sheet. The remaining values must stand in the order of the header
        // above.
        for (std::size_t p = 2; p < v.size(); ++p) row += "\t" + formatExact(v[p], ",");
        rows.push_back(row + "\n");
    }
    // Reversed rows put the highest rating and group first, so the import has to sort them into
    // catalogue order.
    if (shuffled) std::reverse(rows.begin(), rows.end());
    return text + joined(rows);
}

TEST(CatalogueCsv, AnImportedFileCalculatesExactlyAsTheShippedOne) {
    const CatalogueTable zv1 = shipped(CableType::zv1);
    const CatalogueTable imported = importCatalogueCsv(sheetOf(zv1, true), CableType::zv1);
    EXPECT_FALSE(hasCatalogueError(checkCatalogue(imported, ".")));
    CatalogueFolder folder;
    folder.write("zv1.txt", catalogueFileText(imported));
    // Position 2 was not in the sheet and is 0 now; the calculation does not read it.
    EXPECT_NE(fileText(folder.path() / "zv1.txt"), fileText(kShipped / "zv1.txt"));
    // The fibre counts fall under the group limits 36, 144 and 48, so the runs read different
    // lines of each block, at short and long spans.
    for (const auto& [span, fibres] : {std::pair{"50", "16"}, {"120", "100"}, {"300", "48"}}) {
        InputTexts texts;
        texts.span = span;
        texts.fibreCount = fibres;
        cablesel::testing::NullSink sink;
        // The two runs differ only in the catalogue folder, so the results can be compared
        // exactly.
        const CalculationResult ours = runCalculation(texts, sink, {".", folder.path()});
        const CalculationResult theirs = runCalculation(texts, sink, {".", kShipped});
        EXPECT_EQ(ours.rating, theirs.rating) << span;
        EXPECT_EQ(ours.verdict, theirs.verdict) << span;
        EXPECT_EQ(ours.values, theirs.values) << span;
    }
}

TEST(CatalogueCsv, ImportListsEveryProblemWithItsLine) {
    const struct {
        const char* name;
        std::string csv;
        std::string error;
    } cases[] = {
        {"a gap and a duplicate",
         "Номинал, кН;Группа волокон;Диаметр, мм;Модуль упругости;Масса;Сечение;ТКЛР;Допустимая нагрузка\n"
         "4;0;9,6;8,8;85;8;7,2E-6;1,3\n4;1;9,6;8,8;85;8;7,2E-6;1,3\n4;1;9,6;8,8;85;8;7,2E-6;1,3\n"
         "4;2;9,6;8,8;85;8;7,2E-6;1,3\n4;3;9,6;8,8;85;8;7,2E-6;1,3\n4;5;9,6;8,8;85;8;7,2E-6;1,3\n",
         "Строка 4: номинал 4 кН и группа волокон 1 уже есть в строке 3\n"
         "Номинал 4 кН (строки 2, 3, 5, 6, 7): нет строки группы волокон 4 (73–96 волокон)"},
        {"bad cells",
         "rating;fibre-group;fibres;diameter;elastic-modulus;mass;cross-section;thermal-expansion;permissible-load\n"
         "4;6;;9,6;8,8;85;8;7,2E-6;1,3\n4;;200;9,6;8,8;85;8;7,2E-6;1,3\n4;1;50;9,6;8,8;85;8;7,2E-6;1,3\n"
         "4;1;;9,6;abc;;8;7,2E-6;1,3;9\n",
         "Строка 2, столбец \"Группа волокон\": \"6\" — у кабеля QR-1 группы волокон от 0 до 5\n"
         "Строка 3, столбец \"Число волокон\": \"200\" — число волокон должно быть от 1 до 144\n"
         "Строка 4, столбец \"Число волокон\": \"50\" волокон — это группа 3, а в столбце \"Группа волокон\" указана "
         "группа 1\n"
         "Строка 5: лишнее поле \"9\" за последним столбцом заголовка"},
        {"a missing column", "Номинал;Группа волокон;Диаметр\n4;0;9\n",
         "Строка 1: нет столбца \"Модуль упругости, кН/мм²\" (elastic-modulus)"},
        {"no group", "Номинал;Диаметр;Модуль упругости;Масса;Сечение;ТКЛР;Допустимая нагрузка\n",
         "Строка 1: нет столбца \"Группа волокон\" (fibre-group) или \"Число волокон\" (fibres)"},
        {"no rows", "Номинал;Группа волокон;Диаметр;Модуль упругости;Масса;Сечение;ТКЛР;Допустимая нагрузка\n\n",
         "В файле нет строк с данными"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf([&] { importCatalogueCsv(c.csv, CableType::qr1); }), c.error);
    }
}

TEST(CatalogueCsv, ImportReadsWindows1251AndCommaSeparatedFiles) {
    // "Номинал, кН","Группа волокон",… in Windows-1251, fields separated by ",".
    std::string header =
        "\xcd\xee\xec\xe8\xed\xe0\xeb,\xc3\xf0\xf3\xef\xef\xe0 \xe2\xee\xeb\xee\xea\xee\xed,"
        "diameter,elastic-modulus,mass,cross-section,thermal-expansion,permissible-load\r\n";
    std::string rows;
    // One block is enough for the import, although a ZV-2 catalogue needs 25 lines: the number of
    // lines is for checkCatalogue to judge. The numbers use a decimal point, because the comma
    // separates the fields here.
    for (int g = 1; g <= 5; ++g) rows += "6," + std::to_string(g) + ",10.4,9.2,100,12,6.8E-06,2.1\r\n";
    const CatalogueTable table = importCatalogueCsv(header + rows, CableType::zv2);
    // Stops the test before row 4 is read from a shorter table.
    ASSERT_EQ(table.rows.size(), 5u);
    EXPECT_EQ(table.value(4, CatalogueField::diameter), 10.4);
    EXPECT_EQ(table.value(4, CatalogueField::thermalExpansion), 6.8e-6);
    EXPECT_EQ(table.rows[4].values[1], 0);  // the unused position
}

}  // namespace
