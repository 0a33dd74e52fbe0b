/*
 * Checks how a catalogue's text file becomes a table of row slots, and which files and values are
 * refused. Most tests write bytes into a temporary folder under the file name of the cable type,
 * load them, and compare slots, the count of rows read or the error text. Loading and completeness
 * are separate steps: a short file loads, and checkCatalogueComplete refuses it afterwards. The
 * tests of file errors also compare the number of open descriptors before and after, so that a
 * failed load leaves nothing open.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CableCatalogue.h"
#include "engine/CatalogueFile.h"
#include "engine/EngineError.h"
#include "engine/NumberText.h"
#include "tests/support/CatalogueFolder.h"
#include "tests/support/ErrorOf.h"

using namespace cablesel;
using cablesel::testing::errorOf;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

using cablesel::testing::CatalogueFolder;
using cablesel::testing::openDescriptorCount;

// Writes the bytes under the name the loader looks for, so the type alone decides which file is
// read and how its positions are laid out.
CableCatalogue loadText(CableType type, const std::string& bytes) {
    CatalogueFolder folder;
    folder.write(catalogueFileName(type), bytes);
    return loadCableCatalogue(type, folder.path());
}

std::string errorOfLoading(CableType type, const std::string& bytes) {
    return errorOf([&] { loadText(type, bytes); });
}

// Lines 1 to n, each with the line number at position 1.
std::string numberedLines(int count, int valuesPerLine) {
    // Every line, the last included, ends with a line end, and positions after the first hold 1:
    // numberedLines(2, 3) gives "1 1 1", then "2 1 1". Position 1 becomes ratedLoad, so a slot's
    // rated load tells which line filled it.
    std::string text;
    for (int line = 1; line <= count; ++line) {
        text += std::to_string(line);
        for (int position = 2; position <= valuesPerLine; ++position) text += " 1";
        text += '\n';
    }
    return text;
}

// Compares by value, so -0 equals 0 here; the sign and the last bit are checked by the bitwise
// test further down.
bool sameRow(const CatalogueRow& a, const CatalogueRow& b) {
    return a.ratedLoad == b.ratedLoad && a.diameter == b.diameter && a.elasticModulus == b.elasticModulus &&
           a.massPerKm == b.massPerKm && a.crossSection == b.crossSection && a.thermalExpansion == b.thermalExpansion &&
           a.maxPermissibleLoad == b.maxPermissibleLoad;
}

struct FilledSlot {
    int slot;
    CatalogueRow row;
};

// rowsRead counts rows begun rather than rows with values: an empty file still counts as 1, with
// every slot zero.
struct ReadingCase {
    const char* name;
    CableType type;
    std::string bytes;
    int rowsRead;
    std::vector<FilledSlot> filled;  // every other slot must stay zero
};

// Each value is its own position on the line, so the expected rows show which positions are
// stored: ZV drops position 2 and keeps 1 and 3 to 8.
const std::string kZvLine = "1 2 3 4 5 6 7 8";
const CatalogueRow kZvRow = {1, 3, 4, 5, 6, 7, 8};
const CatalogueRow kZvRow2 = {10, 30, 40, 50, 60, 70, 80};
const std::string kQrLine = "1 2 3 4 5 6 7 8 9 10 11";
// QR keeps positions 1, 5 and 7 to 11; positions 2, 3, 4 and 6 are read but not stored.
const CatalogueRow kQrRow = {1, 5, 7, 8, 9, 10, 11};

TEST(CableCatalogue, ReadsLinesIntoSlots) {
    // In the cut run, 63 zeros and the "1" make the 64 characters of the first value, 1; the
    // remaining "2.5" becomes position 2, which ZV drops, so the row is still kZvRow. In the split
    // row, 5 to 8 come from the second line, 99 is skipped and the next row starts on the third.
    // The literals are broken after hex escapes because an escape would swallow a following digit,
    // and the s suffix keeps the embedded zero byte.
    const ReadingCase cases[] = {
        {"empty file", CableType::zv1, "", 1, {}},
        {"empty QR file", CableType::qr2, "", 1, {}},
        {"blanks and line ends only", CableType::zv1, "  \n\t\n \r\n  ", 1, {}},
        {"ZV positions, slot 0 left empty", CableType::zv1, kZvLine + "\n", 1, {{1, kZvRow}}},
        {"QR positions, first line in slot 0", CableType::qr2, kQrLine + "\n", 1, {{0, kQrRow}}},
        {"no line end after the last line", CableType::zv1, kZvLine, 1, {{1, kZvRow}}},
        {"CR LF line ends",
         CableType::zv1,
         kZvLine + "\r\n10 20 30 40 50 60 70 80\r\n",
         2,
         {{1, kZvRow}, {2, kZvRow2}}},
        {"trailing empty line adds a row of zeros", CableType::zv1, kZvLine + "\n\n", 2, {{1, kZvRow}}},
        {"trailing blanks add a row of zeros", CableType::zv1, kZvLine + "\n  ", 2, {{1, kZvRow}}},
        {"CR alone ends no line", CableType::zv1, kZvLine + "\r10 20 30 40 50 60 70 80\r", 1, {{1, kZvRow}}},
        {"nothing after Ctrl-Z is read", CableType::zv1, kZvLine + "\n\x1a" + "10 20 x\n", 1, {{1, kZvRow}}},
        {"Ctrl-Z inside a line ends the data",
         CableType::zv1,
         "1 2 3\x1a"
         "4 5 6 7 8\n",
         1,
         {{1, {1, 3, 0, 0, 0, 0, 0}}}},
        {"values missing at the end of the data are 0", CableType::zv1, "1 2 3 4", 1, {{1, {1, 3, 4, 0, 0, 0, 0}}}},
        {"a row split over two lines takes the rest of the second",
         CableType::zv1,
         "1 2 3 4\n5 6 7 8 99\n10 20 30 40 50 60 70 80\n",
         2,
         {{1, kZvRow}, {2, kZvRow2}}},
        {"values beyond the eighth are skipped unread",
         CableType::zv1,
         kZvLine + " 9 x,y\n10 20 30 40 50 60 70 80\n",
         2,
         {{1, kZvRow}, {2, kZvRow2}}},
        {"a run over 64 characters is cut, the rest is the next value",
         CableType::zv1,
         std::string(63, '0') + "12.5 3 4 5 6 7 8\n",
         1,
         {{1, kZvRow}}},
        {"control characters separate values",
         CableType::zv1,
         "1\t2\x01"
         "3\x0b"
         "4\x0c"
         "5\r6\x1f"
         "7 \x00 8\n"s,
         1,
         {{1, kZvRow}}},
        {"forms of a decimal number",
         CableType::zv1,
         "+15e-1 2 1.5 -4 .5 6. 7E0 +1.50\n",
         1,
         {{1, {1.5, 1.5, -4, 0.5, 6, 7, 1.5}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CableCatalogue catalogue = loadText(c.type, c.bytes);
        EXPECT_EQ(catalogue.rowsRead, c.rowsRead);
        // Goes over the whole table, not only the filled slots, so a value stored in a wrong slot
        // fails too.
        for (int slot = 0; slot < kCatalogueCapacity; ++slot) {
            CatalogueRow expected;
            for (const auto& filled : c.filled)
                if (filled.slot == slot) expected = filled.row;
            EXPECT_TRUE(sameRow(catalogue.row(slot), expected)) << "slot " << slot;
        }
    }
}

TEST(CableCatalogue, EachTypeReadsItsFileLineByLineFromItsFirstSlot) {
    struct Case {
        CableType type;
        const char* fileName;
        int valuesPerLine, firstSlot, linesNeeded;
    };
    // linesNeeded is the smallest count checkCatalogueComplete accepts; the test of short
    // catalogues takes one line less for ZV-2 and QR-1.
    const Case cases[] = {
        {CableType::zv1, "zv1.txt", 8, 1, 50},
        {CableType::zv2, "zv2.txt", 8, 1, 25},
        {CableType::qr1, "qr1.txt", 11, 0, 12},
        {CableType::qr2, "qr2.txt", 11, 0, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        EXPECT_EQ(catalogueFileName(c.type), c.fileName);
        CatalogueFolder folder;
        folder.write(c.fileName, numberedLines(c.linesNeeded, c.valuesPerLine));
        const CableCatalogue catalogue = loadCableCatalogue(c.type, folder.path());
        EXPECT_EQ(catalogue.rowsRead, c.linesNeeded);
        for (int line = 1; line <= c.linesNeeded; ++line)
            EXPECT_EQ(catalogue.row(line - 1 + c.firstSlot).ratedLoad, line);
        EXPECT_NO_THROW(checkCatalogueComplete(catalogue));
    }
}

TEST(CableCatalogue, StopsReadingOnceTheLastSlotIsFilled) {
    // ZV files fill slots 1 to 50, QR files 0 to 50; what follows is not read.
    const CableCatalogue zv = loadText(CableType::zv1, numberedLines(50, 8) + "not a number\n");
    EXPECT_EQ(zv.rowsRead, 50);
    EXPECT_EQ(zv.row(50).ratedLoad, 50);

    const CableCatalogue qr = loadText(CableType::qr2, numberedLines(52, 11) + "\n\n");
    EXPECT_EQ(qr.rowsRead, 51);
    EXPECT_EQ(qr.row(0).ratedLoad, 1);
    EXPECT_EQ(qr.row(50).ratedLoad, 51);

    // The nearest indexes on either side of the table, 51 and -1, must be refused instead of
    // reading outside the arrays.
    EXPECT_EQ(errorOf([&] { qr.row(51); }), "Строки каталога с номером 51 нет");
    EXPECT_EQ(errorOf([&] { qr.row(-1); }), "Строки каталога с номером -1 нет");
}

TEST(CableCatalogue, RefusesBadValues) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    // Position 2 isn't stored by ZV, yet a bad value there is refused, unlike one beyond the
    // eighth. The first fault on a line decides the error: "x" before 1e400 gives the invalid
    // input error, not the overflow. 1e400 can be read but exceeds a double, about 1.8e308,
    // whereas 1e5000 already fails in reading.
    const Case cases[] = {
        {"decimal comma", "12,5 2 3 4 5 6 7 8\n", "Invalid numeric input"},
        {"letters", "1 2 abc 4 5 6 7 8\n", "Invalid numeric input"},
        {"inf", "inf 2 3 4 5 6 7 8\n", "Invalid numeric input"},
        {"nan", "1 2 3 4 5 6 7 nan\n", "Invalid numeric input"},
        {"hexadecimal", "0x10 2 3 4 5 6 7 8\n", "Invalid numeric input"},
        {"exponent without digits", "1 2 3 4 5 6 1e 8\n", "Invalid numeric input"},
        {"at an unused position", "1 - 3 4 5 6 7 8\n", "Invalid numeric input"},
        {"on a later line", kZvLine + "\n1 2 3 4 5 6 7 8,0\n", "Invalid numeric input"},
        {"taken from the next line", "1 2 3 4\nx 6 7 8\n", "Invalid numeric input"},
        {"followed by valid values on its line", "1 x 3 4 5 6 7 8\n" + kZvLine + "\n", "Invalid numeric input"},
        {"followed by a value too large on its line", "x 2 3 4 5 6 7 1e400\n", "Invalid numeric input"},
        {"the remainder of a cut run", std::string(64, '1') + "x 2 3 4 5 6 7\n", "Invalid numeric input"},
        {"too large for a double", "1e400 2 3 4 5 6 7 8\n", "Floating point overflow"},
        {"too large even for the reading", "1e5000 2 3 4 5 6 7 8\n", "Invalid numeric input"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOfLoading(CableType::zv1, c.bytes), c.error) << c.name;
}

// The reader's blocks are 4 KiB: each value is also put across that mark, cut
// after each of its characters, and must still be stored bit for bit as the
// general reader stores its text.
TEST(CableCatalogue, EveryValueIsStoredAsTheGeneralReaderStoresItWhereverItLies) {
    // Chosen around rounding limits: 9007199254740993 is 2^53 + 1, halfway between two doubles,
    // and the variant with .5 lies just above it; 2.2250738585072014e-308 is the smallest normal
    // double; 12345678901234567890 fits 64 bits only unsigned. The run of 40 zeros stays under the
    // 64 characters at which a run is cut.
    const std::string texts[] = {
        "7",
        "-0",
        "0.000",
        "12.5",
        "-4.35",
        "0.1",
        "1.5E-6",
        "7.4E-06",
        "+15e-1",
        ".5",
        "6.",
        "1e22",
        "1e-27",
        "1e-28",
        "1e+0300",
        "9007199254740993",
        "9007199254740993.5",
        "1234567890123456789",
        "12345678901234567890",
        "0.1000000000000000055511151231257827",
        "2.2250738585072014e-308",
        std::string(40, '0') + "1.25",
    };
    for (const std::string& text : texts) {
        double expected = -1;
        ASSERT_TRUE(parseStoredDecimal(text, ".", expected)) << text;
        // With cut 0 the value starts the second block, and with cut equal to its length it ends
        // the first, so both edges are covered as well as every split between them.
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            // For "12.5" with cut 2, 4094 blanks and "12" fill the first 4096 bytes and ".5" opens
            // the next block.
            const std::string bytes = std::string(4096 - cut, ' ') + text + " 2 3 4 5 6 7 8\n";
            const CableCatalogue catalogue = loadText(CableType::zv1, bytes);
            // Compared as bits because == would take -0 for 0.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(catalogue.row(1).ratedLoad), std::bit_cast<std::uint64_t>(expected))
                << text << " cut after " << cut << " characters";
            // A value broken in two at the mark would shift the line by one position and leave 2
            // here instead of 3.
            EXPECT_EQ(catalogue.row(1).diameter, 3) << text << " cut after " << cut << " characters";
        }
    }
}

// Underflow is not an error, unlike overflow: 1e-400 lies below the smallest double and is stored
// as 0.
TEST(CableCatalogue, ValuesTooSmallForADoubleReadAsZero) {
    EXPECT_EQ(loadText(CableType::zv1, "1e-400 2 3 4 5 6 7 8\n").row(1).ratedLoad, 0);
}

TEST(CableCatalogue, FileErrorsLeaveNoFileOpen) {
    CatalogueFolder folder;
    fs::create_directory(folder.path() / "zv2.txt");
    folder.write("qr1.txt", "1 2 x 4 5 6 7 8 9 10 11\n");
    // Counted after the setup, so only descriptors left by the loads can make a difference.
    const int openBefore = openDescriptorCount();

    EXPECT_EQ(errorOf([&] { loadCableCatalogue(CableType::zv1, folder.path()); }), "File not found");
    EXPECT_EQ(errorOf([&] { loadCableCatalogue(CableType::zv1, folder.path() / "missing"); }), "File not found");
    EXPECT_EQ(errorOf([&] { loadCableCatalogue(CableType::zv2, folder.path()); }),
              "I/O error " + std::to_string(EISDIR));
    // This failure comes while the contents are being read, so here the file was already open when
    // the error arose.
    EXPECT_EQ(errorOf([&] { loadCableCatalogue(CableType::qr1, folder.path()); }), "Invalid numeric input");

    EXPECT_EQ(openDescriptorCount(), openBefore);
}

TEST(CableCatalogue, RefusesWhatIsNotARegularFileOfACatalogueSize) {
    // Each of these once held the calculation for ever or for seconds: a
    // FIFO waits for a writer on opening, /dev/zero and the page map never
    // end, and a sparse file is read to its end.
    const std::string notAFile = "Каталог \"zv1.txt\" не является обычным файлом";
    const std::string tooLarge = "Каталог \"zv1.txt\" слишком велик: допустимо не более 1048576 байт";
    // The inner lambda copies the pointer, since it runs after linkTo has returned; the targets
    // are string literals, which live as long as the program.
    const auto linkTo = [](const char* target) {
        return [=](const fs::path& file) { fs::create_symlink(target, file); };
    };
    // resize_file extends the empty file without writing data, so 2 GiB needs hardly any disk
    // space where the file system supports sparse files.
    const auto sizedFile = [](std::uintmax_t size) {
        return [=](const fs::path& file) {
            std::ofstream{file};
            fs::resize_file(file, size);
        };
    };
    struct Case {
        const char* what;
        // Creates the object at the path given, which must not exist yet.
        std::function<void(const fs::path&)> make;
        std::string error;
    };
    std::vector<Case> cases = {
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, notAFile},
        {"a link to /dev/zero", linkTo("/dev/zero"), notAFile},
        {"a link to /dev/null", linkTo("/dev/null"), notAFile},
        {"a sparse file of 2 GiB", sizedFile(std::uintmax_t{2} << 30), tooLarge},
        {"one byte over the limit", sizedFile(kMaxCatalogueBytes + 1), tooLarge},
        {"a folder, as before", [](const fs::path& file) { fs::create_directory(file); },
         "I/O error " + std::to_string(EISDIR)},
        {"a link to nowhere, as before", linkTo("missing.txt"), "File not found"},
    };
    // A regular file that claims to be empty and never ends: the reading
    // itself must stop at the limit.
    if (access("/proc/self/pagemap", R_OK) == 0)
        cases.push_back({"the page map", linkTo("/proc/self/pagemap"), tooLarge});

    const int openBefore = openDescriptorCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case leaves the name zv1.txt free for the next link, FIFO or
        // folder.
        CatalogueFolder folder;
        c.make(folder.path() / "zv1.txt");
        EXPECT_EQ(errorOf([&] { loadCableCatalogue(CableType::zv1, folder.path()); }), c.error);
    }
    EXPECT_EQ(openDescriptorCount(), openBefore);
}

TEST(CableCatalogue, ReadsAFileOfExactlyTheLimit) {
    const std::string line = kZvLine + "\n";
    // Blanks pad the file to exactly kMaxCatalogueBytes and the only line comes last, so the row
    // is filled only if reading reaches the final byte. With no line end before it, it is still
    // row 1.
    const CableCatalogue catalogue =
        loadText(CableType::zv1, std::string(kMaxCatalogueBytes - line.size(), ' ') + line);
    EXPECT_EQ(catalogue.rowsRead, 1);
    EXPECT_TRUE(sameRow(catalogue.row(1), kZvRow));
}

TEST(CableCatalogue, UnreadableFileIsAccessDenied) {
    // Permission bits don't stop the superuser, so the load would succeed and the check below
    // would fail.
    if (geteuid() == 0) GTEST_SKIP() << "the superuser reads any file";
    CatalogueFolder folder;
    const fs::path file = folder.write("zv1.txt", kZvLine + "\n");
    fs::permissions(file, fs::perms::none);
    EXPECT_EQ(errorOf([&] { loadCableCatalogue(CableType::zv1, folder.path()); }), "File access denied");
}

TEST(CableCatalogue, ReadsFromTheWorkingDirectoryByDefault) {
    CatalogueFolder folder;
    folder.write("zv1.txt", kZvLine + "\n");
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());
    // The working directory belongs to the whole process and must be restored whatever the load
    // does. An EngineError is therefore turned into -1, a value the catalogue line can't give, and
    // the check waits until the directory is back.
    const auto loaded = [] {
        try {
            return loadCableCatalogue(CableType::zv1).row(1).ratedLoad;
        } catch (const EngineError&) {
            return -1.0;
        }
    }();
    fs::current_path(previous);
    EXPECT_EQ(loaded, 1);
}

TEST(CableCatalogue, RefusesACatalogueShorterThanItsSearch) {
    struct Case {
        CableType type;
        const char* fileName;
        int valuesPerLine, lines;
        const char* error;
    };
    const Case cases[] = {
        {CableType::zv1, "zv1.txt", 8, 30, "Каталог \"zv1.txt\" неполон: нужно строк не менее 50, прочитано 30"},
        {CableType::zv2, "zv2.txt", 8, 24, "Каталог \"zv2.txt\" неполон: нужно строк не менее 25, прочитано 24"},
        {CableType::qr1, "qr1.txt", 11, 11, "Каталог \"qr1.txt\" неполон: нужно строк не менее 12, прочитано 11"},
        {CableType::qr2, "qr2.txt", 11, 1, "Каталог \"qr2.txt\" неполон: нужно строк не менее 24, прочитано 1"},
    };
    for (const auto& c : cases) {
        CatalogueFolder folder;
        folder.write(c.fileName, numberedLines(c.lines, c.valuesPerLine));
        // Loading a short file must succeed; only the completeness check refuses it, naming the
        // rows needed and the rows read.
        const CableCatalogue catalogue = loadCableCatalogue(c.type, folder.path());
        EXPECT_EQ(errorOf([&] { checkCatalogueComplete(catalogue); }), c.error);
    }
}

TEST(CableCatalogue, TrailingBlankLineKeepsACompleteCatalogueComplete) {
    for (const auto& [type, valuesPerLine, lines] :
         {std::tuple{CableType::zv1, 8, 50}, {CableType::zv2, 8, 25}, {CableType::qr2, 11, 24}}) {
        // The blank line may count as a row of zeros, giving ZV-2 26 rows for the 25 needed; ZV-1
        // has filled its last slot by then. Completeness asks for a minimum, so an extra row does
        // no harm.
        const CableCatalogue catalogue = loadText(type, numberedLines(lines, valuesPerLine) + "\n");
        EXPECT_NO_THROW(checkCatalogueComplete(catalogue));
    }
}

}  // namespace
