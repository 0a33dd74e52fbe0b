// Design files written and read back: the round trip, the atomic save and
// the files that must be refused.
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "design/DesignFile.h"
#include "design/DesignFileError.h"
#include "design/DesignFormat.h"
#include "design/DesignSnapshot.h"
#include "tests/design/DesignTestSupport.h"
#include "tests/support/CatalogueFolder.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/FileSizeLimit.h"

using namespace cablesel;
using cablesel::testing::CatalogueFolder;
using cablesel::testing::expectSameDesign;
using cablesel::testing::fileBytes;
using cablesel::testing::FileSizeLimit;
namespace fs = std::filesystem;

namespace {

// The message of the design library's error the call raises.
std::string errorOf(auto&& call) { return cablesel::testing::errorOf<DesignFileError>(call); }

// Files of the folder, to see that no temporary file stayed behind.
std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // directory_iterator gives the entries in no particular order, so they are sorted to be
    // compared with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// The last stringing value and the first sag window value are set here and empty in awkwardDesign,
// so the tests write and read both forms.
AnalysisOptions someOptions() {
    AnalysisOptions options;
    options.stringing = {-35, 45, 2.5, 4, 6.0};
    options.sagWindow = {7.5, 1.25, 0.5, 4};
    return options;
}

// A design with every number at an awkward place for a decimal text.
DesignRecord awkwardDesign() {
    DesignRecord record;
    record.inputs.span = "72,5";
    // Joined from pieces because a single literal turned into a string would end at the zero byte.
    // The byte checks that a text is stored by its length.
    record.inputs.terrain = std::string("с препятствиями") + '\0' + " ниже опор";
    record.decimalSeparator = ",";
    // 0.1 + 0.2 is 0.30000000000000004 and needs 17 digits to come back; 1e-310 is below the
    // smallest normal double, which is the next value.
    record.analysis.stringing = {0.1 + 0.2, 1e-310, std::numeric_limits<double>::min(), 1, std::nullopt};
    // The sign of zero, the double one step above 0.1 and the largest finite one: each is lost or
    // changed if the text is rounded or compared with ==.
    record.analysis.sagWindow = {std::nullopt, -0.0, std::nextafter(0.1, 1.0), std::numeric_limits<double>::max()};
    record.programVersion = "3.2";
    record.catalogue = {"qr2.txt", std::string(64, 'f')};
    // Steps of a third from -2 give endless fractions such as -1.666..., and a different number
    // for each field, so two values stored under each other's key would show up.
    for (std::size_t i = 0; i < record.results.values.size(); ++i)
        record.results.values[i] = 1.0 / 3.0 * static_cast<double>(i) - 2.0;
    record.results.rating = 30;
    record.results.verdict = "Невозможно подобрать необходимый кабель. Измените условия!";
    record.results.noCableFits = true;
    return record;
}

class DesignFileTest : public ::testing::Test {
protected:
    CatalogueFolder folder_;
    // Built from folder_, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    fs::path design_ = folder_.path() / "design.cablesel";
};

TEST_F(DesignFileTest, SaveThenOpenGivesTheSameDesignBitForBit) {
    // Real calculations, unlike awkwardDesign. Designated initialisers must keep the order in
    // which InputTexts declares its fields.
    const struct {
        const char* what;
        InputTexts inputs;
        const char* separator;
    } designs[] = {
        {"the window's defaults", {}, "."},
        {"QR-2 with decimal commas",
         {.span = "72,5", .sagPercent = "1,5", .cableType = "QR-2", .fibreCount = "96", .suspensionHeight = "17,5"},
         ","},
        {"no cable fits", {.span = "300", .icingRegion = "7"}, "."},
    };
    for (const auto& design : designs) {
        SCOPED_TRACE(design.what);
        const DesignRecord saved =
            recordDesign(design.inputs, someOptions(), {design.separator, CABLESEL_SHIPPED_DATA_DIR});
        // The same path is used on each pass, so from the second on the save also replaces an
        // existing design.
        writeDesignFile(design_, saved);
        expectSameDesign(readDesignFile(design_), saved);
    }
    // Filled in by hand, since a calculation would not produce numbers like these.
    const DesignRecord awkward = awkwardDesign();
    writeDesignFile(design_, awkward);
    expectSameDesign(readDesignFile(design_), awkward);
}

// The desktop recognises a design file by these first bytes (its MIME
// type's magic), and a person reading it sees the format at once.
TEST_F(DesignFileTest, TheFileIsIndentedJsonWithTheFormatFirst) {
    writeDesignFile(design_, awkwardDesign());
    const std::string text = fileBytes(design_);
    // 54 is the exact length of this opening: 2 bytes for the brace and its line break, 31 for the
    // format line with its break, 21 for the version. Moving or renaming either key breaks it.
    EXPECT_EQ(text.substr(0, 54), "{\n  \"format\": \"cablesel-design\",\n  \"formatVersion\": 1,");
    EXPECT_EQ(text.back(), '\n');
    // The zero byte is written as an escape, while the Cyrillic letters stay readable UTF-8.
    EXPECT_NE(text.find("\"terrain\": \"с препятствиями\\u0000 ниже опор\""), std::string::npos);
}

TEST_F(DesignFileTest, SavingReplacesTheFileKeepsItsPermissionsAndFollowsALink) {
    std::ofstream(design_) << "old";
    // 0640 is neither the usual 0644 of a new file nor the 0600 that mkstemp gives, so the check
    // below can tell kept permissions from fresh ones.
    fs::permissions(design_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = folder_.path() / "link.cablesel";
    // The link's target is relative and so counts from the link's own folder, not from the working
    // directory of the test.
    fs::create_symlink("design.cablesel", link);

    writeDesignFile(link, awkwardDesign());

    // A rename onto the path as given would put a regular file in the link's place and leave the
    // old design untouched.
    EXPECT_TRUE(fs::is_symlink(link));
    expectSameDesign(readDesignFile(design_), awkwardDesign());
    EXPECT_EQ(fs::status(design_).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(filesIn(folder_.path()), (std::vector<std::string>{"design.cablesel", "link.cablesel"}));
}

TEST_F(DesignFileTest, AFailedSaveLeavesTheTargetAsItWasAndNoTemporaryFile) {
    const std::string oldDesign = designFileText(awkwardDesign());
    DesignRecord newDesign = awkwardDesign();
    // Differs from the old design, so a target that was overwritten after all would not compare
    // equal.
    newDesign.inputs.span = "80";

    {
        // Written before the limit is set, as this text is itself longer than 100 bytes.
        std::ofstream(design_) << oldDesign;
        // Makes the write fail part of the way, after some bytes may already be out. The guard
        // lives until the closing brace, so the failures tried further down do not run under it.
        const FileSizeLimit nearlyFull(100);
        EXPECT_EQ(errorOf([&] { writeDesignFile(design_, newDesign); }),
                  "Не удалось сохранить файл \"design.cablesel\": превышен допустимый размер файла");
    }
    EXPECT_EQ(fileBytes(design_), oldDesign);
    EXPECT_EQ(filesIn(folder_.path()), std::vector<std::string>{"design.cablesel"});

    // A missing folder is reported, not created.
    EXPECT_EQ(errorOf([&] { writeDesignFile(folder_.path() / "gone" / "design.cablesel", newDesign); }),
              "Не удалось сохранить файл \"design.cablesel\": нет такого файла или папки");

    const fs::path folderInTheWay = folder_.path() / "folder.cablesel";
    fs::create_directory(folderInTheWay);
    std::ofstream(folderInTheWay / "inside") << "kept";
    EXPECT_EQ(errorOf([&] { writeDesignFile(folderInTheWay, newDesign); }),
              "Не удалось сохранить файл \"folder.cablesel\": это папка, а не файл");

    const fs::path fifo = folder_.path() / "fifo.cablesel";
    // An ASSERT, because without the FIFO the save below would simply create a regular file.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing waits until someone reads from it, so its kind has to be found
    // out before any such open.
    EXPECT_EQ(errorOf([&] { writeDesignFile(fifo, newDesign); }),
              "Не удалось сохранить файл \"fifo.cablesel\": это не обычный файл");
    // Replacing it by a rename would have succeeded without a word, so the refusal is checked on
    // the FIFO itself.
    EXPECT_TRUE(fs::is_fifo(fifo));

    DesignRecord notANumber = newDesign;
    // JSON has no NaN and nlohmann::json writes one as null, which could not be read back as a
    // number. It is refused before the target is touched, and the message names the value instead
    // of the file.
    notANumber.analysis.sagWindow.groundRise = std::nan("");
    EXPECT_EQ(errorOf([&] { writeDesignFile(design_, notANumber); }),
              "Расчёт нельзя сохранить: значение \"analysis.sagWindow.groundRise\" не является конечным числом");

    // Checked again after all the failures: the last of them was aimed at the good file.
    EXPECT_EQ(fileBytes(design_), oldDesign);
    EXPECT_EQ(filesIn(folder_.path()),
              (std::vector<std::string>{"design.cablesel", "fifo.cablesel", "folder.cablesel"}));
}

TEST_F(DesignFileTest, WhatIsNotASmallRegularFileIsRefusedWithoutWaiting) {
    const fs::path fifo = folder_.path() / "fifo.cablesel";
    // Nobody writes to this FIFO, so a plain open for reading would hang the test instead of
    // failing it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // One byte over the limit of 1048576.
    std::ofstream(folder_.path() / "big.cablesel") << std::string(kMaxDesignFileBytes + 1, ' ');
    // /dev/zero never ends, so reading until the end of the file would not return. The kind of
    // file has to be checked as well as its size.
    const struct {
        fs::path path;
        std::string message;
    } cases[] = {
        {fifo, "Не удалось открыть файл \"fifo.cablesel\": это не обычный файл"},
        {"/dev/zero", "Не удалось открыть файл \"zero\": это не обычный файл"},
        {folder_.path(),
         "Не удалось открыть файл \"" + folder_.path().filename().string() + "\": это папка, а не файл"},
        {folder_.path() / "missing.cablesel",
         "Не удалось открыть файл \"missing.cablesel\": нет такого файла или папки"},
        {folder_.path() / "big.cablesel",
         "Не удалось открыть файл \"big.cablesel\": он больше 1048576 байт, это не файл расчёта"},
    };
    // The path is printed on failure, as the loop has no other mark of the case.
    for (const auto& c : cases) EXPECT_EQ(errorOf([&] { readDesignFile(c.path); }), c.message) << c.path;
}

// Each row changes one value of a good file (a JSON pointer into it; no
// value removes the key) or replaces the whole text.
TEST_F(DesignFileTest, BrokenFilesAreRefusedWithTheirMessage) {
    using Json = nlohmann::ordered_json;
    const std::string good = designFileText(awkwardDesign());
    const std::string damaged = "Файл \"design.cablesel\" повреждён: ";
    const std::string notADesign = "Файл \"design.cablesel\" не является файлом расчёта cablesel";
    // The texts that do not parse fall into two groups: with the format entry in them, as in the
    // file cut short, they count as damaged; without it, as in the plain text, they are not a
    // design at all.
    const struct {
        const char* what;
        // Null means that the text of the case is the whole file.
        const char* pointer;
        // Empty removes the key, while nullptr holds a JSON null and sets it; so a missing input
        // and a null input are two cases with two messages. 4294967296 is 2 to the 32nd and would
        // become 0 if it were narrowed to a 32-bit int, a number that looks valid.
        std::optional<Json> value;
        std::string text;  // the whole file, when there is no pointer
        // Byte positions count from 1. In the text that is not UTF-8 the bad byte comes after 36
        // others, hence 37; the file cut after 100 bytes fails at 101, where the next one was
        // expected.
        std::string message;
    } cases[] = {
        {"empty", nullptr, {}, "", notADesign},
        {"plain text", nullptr, {}, "span 50\nsag 1\n", notADesign},
        {"a PNG picture", nullptr, {}, "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", notADesign},
        {"other JSON", nullptr, {}, "[1, 2, 3]", notADesign},
        {"another format", "/format", "cablesel-report", {}, notADesign},
        {"no format", "/format", {}, {}, notADesign},
        {"cut short", nullptr, {}, good.substr(0, 100), damaged + "запись JSON нарушена около байта 101"},
        {"bytes that are not UTF-8",
         nullptr,
         {},
         "{\"format\": \"cablesel-design\", \"x\": \"\xff\"}",
         damaged + "запись JSON нарушена около байта 37"},
        {"a number beyond a double",
         nullptr,
         {},
         "{\"format\": \"cablesel-design\", \"x\": 1e400}",
         damaged + "число вне допустимого диапазона"},
        {"newer format",
         "/formatVersion",
         3,
         {},
         "Файл \"design.cablesel\" сохранён в формате версии 3 (программа версии 3.2), а эта версия программы "
         "читает формат версии 2. Откройте его более новой версией программы"},
        {"version 0",
         "/formatVersion",
         0,
         {},
         damaged + "значение \"formatVersion\" должно быть номером версии формата не меньше 1"},
        {"version as text", "/formatVersion", "1", {}, damaged + "значение \"formatVersion\" должно быть целым числом"},
        {"no version", "/formatVersion", {}, {}, damaged + "нет значения \"formatVersion\""},
        {"an input missing", "/inputs/terrain", {}, {}, damaged + "нет значения \"inputs.terrain\""},
        {"an input as a number",
         "/inputs/span",
         50,
         {},
         damaged + "значение \"inputs.span\" должно быть текстом в кавычках"},
        {"an input as null",
         "/inputs/cableType",
         nullptr,
         {},
         damaged + "значение \"inputs.cableType\" должно быть текстом в кавычках"},
        {"inputs as a list", "/inputs", Json::array(), {}, damaged + "значение \"inputs\" должно быть объектом JSON"},
        {"a value as text",
         "/results/values/maxSag",
         "3,1",
         {},
         damaged + "значение \"results.values.maxSag\" должно быть числом"},
        {"a value missing",
         "/results/values/windOnlyTension",
         {},
         {},
         damaged + "нет значения \"results.values.windOnlyTension\""},
        {"returns not whole",
         "/analysis/stringing/returns",
         2.5,
         {},
         damaged + "значение \"analysis.stringing.returns\" должно быть целым числом"},
        {"returns beyond an int",
         "/analysis/stringing/returns",
         4294967296LL,
         {},
         damaged + "значение \"analysis.stringing.returns\" должно быть целым числом"},
        {"clearance as text",
         "/analysis/sagWindow/clearance",
         "10",
         {},
         damaged + "значение \"analysis.sagWindow.clearance\" должно быть числом"},
        {"a flag as text",
         "/results/noCableFits",
         "нет",
         {},
         damaged + "значение \"results.noCableFits\" должно быть true или false"},
        {"hash cut short",
         "/catalogue/sha256",
         "abc",
         {},
         damaged + "значение \"catalogue.sha256\" должно состоять из 64 шестнадцатеричных цифр (0-9, a-f)"},
        {"title block as text",
         "/titleBlock",
         "ООО «Связь»",
         {},
         damaged + "значение \"titleBlock\" должно быть объектом JSON"},
        {"a title block name as a number",
         "/titleBlock/developer",
         5,
         {},
         damaged + "значение \"titleBlock.developer\" должно быть текстом в кавычках"},
        {"separator a digit",
         "/decimalSeparator",
         "5",
         {},
         damaged + "значение \"decimalSeparator\" не годится как десятичный разделитель"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = c.text;
        if (c.pointer != nullptr) {
            // Parsed anew for each case, so one break does not carry over. ordered_json keeps the
            // keys in the order of the file, so format stays first.
            Json document = Json::parse(good);
            const Json::json_pointer pointer(c.pointer);
            // A key is erased through its parent: /inputs/terrain removes terrain from inputs, and
            // for /format the parent is the document itself.
            if (c.value)
                document[pointer] = *c.value;
            else
                document[pointer.parent_pointer()].erase(pointer.back());
            text = document.dump(2);
        }
        // Written with a plain stream, as writeDesignFile takes a record and these breaks cannot
        // be put into one. Binary keeps the bytes as they are.
        std::ofstream(design_, std::ios::binary | std::ios::trunc) << text;
        EXPECT_EQ(errorOf([&] { readDesignFile(design_); }), c.message);
    }
}

// The title block is a key an older reader passes over, so it keeps the
// version; a design without one is written exactly as before it existed.
TEST_F(DesignFileTest, TheTitleBlockTravelsWithTheDesignAndIsLeftOutWhenEmpty) {
    DesignRecord record = awkwardDesign();
    const std::string without = designFileText(record);
    EXPECT_EQ(without.find("titleBlock"), std::string::npos);

    // Quotes and a line break inside a name have to be escaped in the JSON and come back
    // unchanged.
    record.titleBlock = {"ООО «Связьпроект»",
                         "ВОЛС \"Ивановка — Петровка\"\nучасток 2",
                         "12-34-ВОЛС.ПЗ",
                         "П",
                         "Иванов",
                         "Петров",
                         "Сидоров",
                         "Кузнецов",
                         "18.12.2026"};
    writeDesignFile(design_, record);
    const std::string text = fileBytes(design_);
    EXPECT_EQ(text.substr(0, 54), without.substr(0, 54));  // still version 1
    // find returns npos, the largest value, for a key that is absent. Without a title block this
    // check would still pass, and the next one would fail.
    EXPECT_LT(text.find("\"analysis\""), text.find("\"titleBlock\""));
    EXPECT_LT(text.find("\"titleBlock\""), text.find("\"catalogue\""));
    expectSameDesign(readDesignFile(design_), record);

    // A block with some names only, as a person may write it by hand.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(without);
    // A list of pairs that begin with a string becomes a JSON object. The new key goes to the end
    // of the document, so the reader must not depend on the place of the block.
    document["titleBlock"] = {{"developer", "Иванов"}, {"date", "01.02.2027"}};
    std::ofstream(design_, std::ios::binary | std::ios::trunc) << document.dump(2);
    // The names left out of the file are expected to read as empty texts.
    DesignRecord partial = awkwardDesign();
    partial.titleBlock.developer = "Иванов";
    partial.titleBlock.date = "01.02.2027";
    expectSameDesign(readDesignFile(design_), partial);
}

// A later version may add keys that an older reader can safely pass over;
// anything else raises the format version.
TEST_F(DesignFileTest, KeysItDoesNotKnowAreIgnored) {
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(designFileText(awkwardDesign()));
    // Unknown keys at three depths. The number among the inputs and the text among the values
    // would be refused under a known key, so unknown ones must not be checked for their type
    // either.
    document["comment"] = "пролёт у реки";
    document["inputs"]["note"] = 5;
    document["results"]["values"]["futureValue"] = "x";
    // Written on one line with no break at the end: the reader accepts other layouts than the one
    // the program writes.
    std::ofstream(design_) << document.dump();
    expectSameDesign(readDesignFile(design_), awkwardDesign());
}

}  // namespace
