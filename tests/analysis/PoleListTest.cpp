/*
 * Checks how a text list of poles becomes a PoleList and how a bad one is refused. Most tests hand
 * parsePoleList a small text and compare the poles it gives, field by field through expectPoles,
 * or the whole error message caught by errorOf. readPoleList is tried on exported sample files and
 * on paths it must refuse, and checkPoleList on a list altered after parsing. Two rules run
 * through the expected values: the first and last poles are anchors, and the last pole has no
 * span.
 */
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/PoleList.h"
#include "tests/support/CatalogueFolder.h"
#include "tests/support/ErrorOf.h"

using namespace cablesel;
using cablesel::testing::CatalogueFolder;
using cablesel::testing::errorOf;

namespace {

// The folder and "/route" are joined as adjacent string literals, so the macro has to expand to a
// quoted string.
const std::filesystem::path kRouteData = CABLESEL_TEST_DATA_DIR "/route";

// One pole as a test expects it. The tests fill it by position in braces, so a change in the order
// of the fields silently shifts values between those of like type. An empty span marks the last
// pole; an empty clearance means the file gives none, which differs from a ground rise, where a
// blank reads as 0.
struct ExpectedPole {
    int line;
    const char* name;
    std::optional<double> span;
    double height;
    bool anchor;
    double groundRise;
    std::optional<double> clearance;
};

// Compares a list with the expected poles in order. The size is asserted first because the loop
// indexes both lists; on a mismatch this helper returns, but the calling test carries on. Numbers
// are compared exactly, so a decimal in the file has to read as the same double as the literal in
// the test.
void expectPoles(const PoleList& list, const std::vector<ExpectedPole>& expected) {
    ASSERT_EQ(list.poles.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("pole " + std::to_string(i));
        const Pole& p = list.poles[i];
        const ExpectedPole& e = expected[i];
        EXPECT_EQ(p.line, e.line);
        EXPECT_EQ(p.name, e.name);
        EXPECT_EQ(p.span, e.span);
        EXPECT_EQ(p.height, e.height);
        EXPECT_EQ(p.anchor, e.anchor);
        EXPECT_EQ(p.groundRise, e.groundRise);
        EXPECT_EQ(p.clearance, e.clearance);
    }
}

TEST(PoleList, BothEncodingsAllSeparatorsBothDecimalMarks) {
    // One line of three strain sections, exported three ways.
    const std::vector<ExpectedPole> line = {
        {2, "А1", 45.5, 12, true, 0, {}}, {3, "2", 52, 11.5, false, 0.5, {}}, {4, "3", 48, 12, false, 0, {}},
        {5, "А4", 60, 13, true, 1, {}},   {6, "5", 75.2, 13, false, 5, 6},    {7, "А6", 40, 10, true, 0, {}},
        {8, "7", 47.3, 10, false, 0, {}}, {9, "А8", {}, 10, true, 0, {}},
    };
    const struct {
        const char* file;  // and how it was exported
        TextEncoding encoding;
        char separator;
    } cases[] = {
        {"line-utf8-semicolon.csv", TextEncoding::utf8, ';'},    // byte-order mark, CR LF, decimal comma
        {"line-1251-tab.csv", TextEncoding::windows1251, '\t'},  // other order, case and "е" in the header
        {"line-english-comma.csv", TextEncoding::utf8, ','},     // decimal point, a comma quoted
    };
    // Each export is held to the same expected poles, so a difference in encoding, separator,
    // decimal mark or column order may not leak into the values. The detected encoding and
    // separator are checked too, since the poles alone would not show which were found.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const PoleList list = readPoleList(kRouteData / c.file);
        EXPECT_EQ(list.encoding, c.encoding);
        EXPECT_EQ(list.separator, c.separator);
        expectPoles(list, line);
    }
}

// Different spellings of the header have to lead to the same two poles. The shared body starts
// with a line end, which closes the header put before it; the cases with another separator, extra
// columns or blank lines bring their own body.
TEST(PoleList, HeaderNamesAsDesignersWriteThem) {
    const char* body = "\nA;50,5;10\nB;;12\n";
    const struct {
        const char* what;
        std::string text;
        int lineOfA = 2;
        int lineOfB = 3;
    } cases[] = {
        {"as documented", std::string("Опора;Пролёт, м;Высота подвеса, м") + body},
        {"case, blanks and е for ё", std::string("  опора ; ПРОЛЕТ, М ;  высота ПОДВЕСА  ") + body},
        {"without units", std::string("Опора;Пролёт;Высота подвеса") + body},
        {"English", std::string("pole;SPAN;Height") + body},
        {"quoted", std::string("\"Опора\";\"Пролёт, м\";\"Высота подвеса, м\"") + body},
        {"comma-separated, the unit's comma quoted", "pole,\"Пролёт, м\",height\nA,\"50,5\",10\nB,,12\n"},
        {"empty columns after the last", "Опора;Пролёт, м;Высота подвеса, м;;\nA;50,5;10;;\nB;;12\n"},
        {"blank lines before, between and after", "\n;;\nОпора;Пролёт, м;Высота подвеса, м\n\nA;50.5;10\n\nB;;12\n\n",
         5, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared outside the assertion, because the macro runs its statement in a scope of its
        // own and the list is needed after it.
        PoleList list;
        ASSERT_NO_THROW(list = parsePoleList(c.text));
        // Both "50,5" and "50.5" have to give 50.5. A and B are anchors without an anchor column,
        // being the ends of the line.
        expectPoles(list, {{c.lineOfA, "A", 50.5, 10, true, 0, {}}, {c.lineOfB, "B", {}, 12, true, 0, {}}});
    }
}

// The word under test goes to B, the middle of three poles, as the ends could not show what the
// column says. Case and surrounding blanks do not matter, and an empty field means no anchor.
TEST(PoleList, AnchorColumn) {
    const struct {
        const char* text;
        bool anchor;
    } cases[] = {{"да", true},   {"ДА", true},   {" Да ", true}, {"1", true},   {"yes", true}, {"YES", true},
                 {"нет", false}, {"Нет", false}, {"0", false},   {"no", false}, {"", false}};
    for (const auto& c : cases) {
        const PoleList list = parsePoleList(
            std::string("Опора;Пролёт, м;Высота подвеса, м;Анкерная\nA;50;10;\nB;50;10;") + c.text + "\nC;;10;нет\n");
        EXPECT_EQ(list.poles[1].anchor, c.anchor) << c.text;
        // The ends are anchors whatever the column says.
        EXPECT_TRUE(list.poles.front().anchor);
        EXPECT_TRUE(list.poles.back().anchor);
    }
}

TEST(PoleList, QuotesAndLineEnds) {
    // A name may hold the separator, quotes and a line end; the records
    // after it keep their own line numbers.
    const PoleList quoted =
        parsePoleList("Опора;Пролёт, м;Высота подвеса, м\n\"A; \"\"левая\"\"\nопора\";50;10\nB;;12\n");
    expectPoles(quoted, {{2, "A; \"левая\"\nопора", 50, 10, true, 0, {}}, {4, "B", {}, 12, true, 0, {}}});
    // Old Mac line ends, CR alone.
    const PoleList mac = parsePoleList("Опора;Пролёт, м;Высота подвеса, м\rA;50;10\rB;;12\r");
    expectPoles(mac, {{2, "A", 50, 10, true, 0, {}}, {3, "B", {}, 12, true, 0, {}}});
    // The last pole has no span after it: its span columns are not read.
    const PoleList last =
        parsePoleList("Опора;Пролёт, м;Высота подвеса, м;Превышение земли, м;Габарит, м\nA;50;10;;\nB;0;12;—;-1\n");
    // On B the span 0, the dash and the clearance -1 would each be refused on an earlier pole.
    // Here they are passed over and leave no span, a ground rise of 0 and no clearance.
    expectPoles(last, {{2, "A", 50, 10, true, 0, {}}, {3, "B", {}, 12, true, 0, {}}});
}

TEST(PoleList, BadFilesSayWhereAndWhat) {
    const std::string header = "Опора;Пролёт, м;Высота подвеса, м\n";
    // The message for an unknown column lists the accepted ones, each with its English name in
    // brackets, so a new or renamed column has to be entered here as well.
    const std::string known =
        "известны: Опора (pole); Пролёт, м (span); Высота подвеса, м (height); Анкерная (anchor); "
        "Превышение земли, м (ground-rise); Габарит, м (clearance)";
    const struct {
        const char* what;
        std::string bytes;
        std::string error;
    } cases[] = {
        {"empty file", "", "В файле нет строки заголовка"},
        {"blank lines only", "\n;;\n", "В файле нет строки заголовка"},
        {"header only", header, "В списке опор меньше двух опор: нужен хотя бы один пролёт"},
        {"one pole", header + "A;;10\n", "В списке опор меньше двух опор: нужен хотя бы один пролёт"},
        {"unknown column", "Опора;Пролёт, м;Высота подвеса, м;Цвет\nA;50;10;\n",
         "Строка 1: неизвестный столбец \"Цвет\"; " + known},
        {"missing column", "Опора;Пролёт, м\nA;50\nB;\n", "Строка 1: нет столбца \"Высота подвеса, м\" (height)"},
        {"column twice", "Опора;span;Пролет;Высота подвеса\n", "Строка 1: столбец \"Пролёт, м\" указан дважды"},
        {"no separator", "Опора Пролёт Высота\n",
         "Строка 1: не удалось определить разделитель полей: названия столбцов разделяют \";\", \",\" или "
         "табуляция"},
        {"number that does not read", header + "A;5o;10\nB;;10\n",
         "Строка 2, столбец \"Пролёт, м\": \"5o\" не является числом"},
        {"number beyond a double", header + "A;1e400;10\nB;;10\n",
         "Строка 2, столбец \"Пролёт, м\": число \"1e400\" слишком велико"},
        {"negative span", header + "A;50;10\nB;-3;10\nC;;10\n",
         "Строка 3, столбец \"Пролёт, м\": пролёт должен быть больше 0 м"},
        {"zero span", header + "A;0;10\nB;;10\n", "Строка 2, столбец \"Пролёт, м\": пролёт должен быть больше 0 м"},
        {"missing span", header + "A;50;10\nB;;10\nC;;10\n",
         "Строка 3, столбец \"Пролёт, м\": нет пролёта до следующей опоры"},
        {"missing name", header + ";50;10\nB;;10\n", "Строка 2, столбец \"Опора\": нет имени опоры"},
        {"missing height", header + "A;50;\nB;;10\n", "Строка 2, столбец \"Высота подвеса, м\": нет высоты подвеса"},
        {"zero height on the last pole", header + "A;50;10\nB;;0\n",
         "Строка 3, столбец \"Высота подвеса, м\": высота подвеса должна быть больше 0 м"},
        {"zero clearance", "Опора;Пролёт, м;Высота подвеса, м;Габарит, м\nA;50;10;0\nB;;10;\n",
         "Строка 2, столбец \"Габарит, м\": габарит должен быть больше 0 м"},
        {"anchor neither yes nor no", "Опора;Пролёт, м;Высота подвеса, м;Анкерная\nA;50;10;может\nB;;10;\n",
         "Строка 2, столбец \"Анкерная\": \"может\" — ожидается \"да\" или \"нет\" (1 или 0)"},
        {"field past the header", header + "A;50;10;x\nB;;10\n",
         "Строка 2: лишнее поле \"x\" за последним столбцом заголовка"},
        {"quote not closed", header + "\"A;50;10\nB;;10\n", "Строка 2: кавычка не закрыта"},
        {"text after a closing quote", header + "\"A\"x;50;10\nB;;10\n",
         "Строка 2: после закрывающей кавычки ожидается разделитель полей"},
        {"NUL byte", header + "A;50;10\nB;;1" + std::string(1, '\0') + "\n",
         "Файл не является текстом: в строке 3 нулевой байт"},
        {"control character", header + "A;50;10\a\nB;;10\n",
         "Файл не является текстом: в строке 2 управляющий символ 0x07"},
        // 0x98 is no character of Windows-1251, and the Cyrillic bytes are no UTF-8.
        {"neither encoding", "pole;span;height\n\xC0;50;10\n\x98;;10\n",
         "Файл не является текстом: в строке 3 байты ни в UTF-8, ни в Windows-1251"},
        {"Windows-1251 behind a UTF-8 byte-order mark", "\xEF\xBB\xBFpole;span;height\n\xC0;50;10\nB;;10\n",
         "Файл не является текстом: в строке 2 байты ни в UTF-8, ни в Windows-1251"},
        {"line too long", header + "A;50;" + std::string(70'000, '1') + "\nB;;10\n", "Строка 2 длиннее 65536 байт"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf([&] { parsePoleList(c.bytes); }), c.error) << c.what;
}

// The limit itself is accepted and one pole more is refused. The poles share one name, so repeated
// names are allowed.
TEST(PoleList, AtMostTheLimitOfPoles) {
    std::string text = "pole;span;height\n";
    for (std::size_t i = 0; i < kMaxPoles; ++i) text += "P;50;10\n";
    EXPECT_EQ(parsePoleList(text).poles.size(), kMaxPoles);
    // The pole before this one was the last and already carries a span, so the added pole breaks
    // no rule but the count.
    text += "P;;10\n";
    EXPECT_EQ(errorOf([&] { parsePoleList(text); }), "В списке опор больше 100000 опор");
}

// The refusals have to come from the file's type and size. Opening a FIFO for reading blocks until
// something writes to it, so a reader that opened first and asked later would hang this test
// instead of failing it.
TEST(PoleList, OnlyRegularFilesWithinTheLimit) {
    CatalogueFolder folder;
    const std::filesystem::path fifo = folder.path() / "fifo.csv";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path large = folder.write("large.csv", "");
    // Sets the size without writing the content: one byte above the limit of 16777216, the
    // smallest size that is refused.
    std::filesystem::resize_file(large, kMaxPoleListBytes + 1);
    const std::filesystem::path missing = folder.path() / "missing.csv";
    const struct {
        std::filesystem::path file;
        std::string error;
    } cases[] = {
        {missing, "Список опор \"" + missing.string() + "\" не найден"},
        {folder.path(), "Список опор \"" + folder.path().string() + "\" — это папка, а не файл"},
        {fifo, "Список опор \"" + fifo.string() + "\" не является обычным файлом"},
        {"/dev/null", "Список опор \"/dev/null\" не является обычным файлом"},
        {large, "Список опор \"" + large.string() + "\" слишком велик: допустимо не более 16777216 байт"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf([&] { readPoleList(c.file); }), c.error) << c.file;
}

// A list changed in code has to meet the same rules as a parsed one, with the same messages. The
// line in the message comes from the pole, which kept its 2 from parsing.
TEST(PoleList, CheckOfAListBuiltElsewhere) {
    PoleList list = parsePoleList("pole;span;height\nA;50;10\nB;;10\n");
    list.poles.front().span.reset();
    EXPECT_EQ(errorOf([&] { checkPoleList(list); }), "Строка 2, столбец \"Пролёт, м\": нет пролёта до следующей опоры");
    // The pole that remains still lacks a span but is now the last, which needs none, so only the
    // count is wrong.
    list.poles.pop_back();
    EXPECT_EQ(errorOf([&] { checkPoleList(list); }), "В списке опор меньше двух опор: нужен хотя бы один пролёт");
}

}  // namespace
