/*
 * Holds the line-by-line catalogue reader to the loader that the calculation uses. Most inputs are
 * written to a temporary folder, read by both, and compared bit for bit in each slot, so the
 * loader itself is the reference and odd inputs need no hand-written values. The remaining tests
 * cover what only the lines reader reports: source line numbers, ignored values, errors kept per
 * row and whether lines were left unread.
 */
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CableCatalogue.h"
#include "engine/CatalogueLines.h"
#include "engine/EngineError.h"
#include "tests/support/CatalogueFolder.h"

using namespace cablesel;
using cablesel::testing::CatalogueFolder;

namespace {

// The calculation's own reading of the same bytes, field by field, slot by
// slot: the lines reader must put every value where the loader puts it.
void expectSameAsTheCalculation(CableType type, const std::string& bytes) {
    // The file must bear the catalogue name of its type, because the loader is given only the
    // folder and finds the file itself, while the lines reader is given the full path.
    CatalogueFolder folder;
    const auto file = folder.write(catalogueFileName(type), bytes);
    const CatalogueLines lines = readCatalogueLines(type, file);
    const CableCatalogue catalogue = loadCableCatalogue(type, folder.path());
    // Stops on a mismatch, since rowsRead bounds the indexing of lines.rows below.
    ASSERT_EQ(static_cast<int>(lines.rows.size()), catalogue.rowsRead);
    const int firstSlot = catalogueFormat(type).firstSlot;
    for (int slot = 0; slot < kCatalogueCapacity; ++slot) {
        // The first row of the file belongs in firstSlot, not in slot 0, so slots before it give a
        // negative row here.
        const int row = slot - firstSlot;
        // Slots outside the rows read are compared too, and the loader must have left them at 0.
        const bool read = row >= 0 && row < catalogue.rowsRead;
        const CatalogueRow expected = catalogue.row(slot);
        const double got[] = {
            read ? lines.rows[row].values[cataloguePositionOf(type, CatalogueField::ratedLoad)] : 0,
            read ? lines.rows[row].values[cataloguePositionOf(type, CatalogueField::diameter)] : 0,
            read ? lines.rows[row].values[cataloguePositionOf(type, CatalogueField::elasticModulus)] : 0,
            read ? lines.rows[row].values[cataloguePositionOf(type, CatalogueField::massPerKm)] : 0,
            read ? lines.rows[row].values[cataloguePositionOf(type, CatalogueField::crossSection)] : 0,
            read ? lines.rows[row].values[cataloguePositionOf(type, CatalogueField::thermalExpansion)] : 0,
            read ? lines.rows[row].values[cataloguePositionOf(type, CatalogueField::maxPermissibleLoad)] : 0,
        };
        // The order must match that of got, as the two arrays are compared by index.
        const double want[] = {expected.ratedLoad,         expected.diameter,     expected.elasticModulus,
                               expected.massPerKm,         expected.crossSection, expected.thermalExpansion,
                               expected.maxPermissibleLoad};
        // Bits rather than values are compared, so that a lost sign of -0 or a last digit rounded
        // differently shows up.
        for (int f = 0; f < kCatalogueFieldCount; ++f)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got[f]), std::bit_cast<std::uint64_t>(want[f]))
                << "slot " << slot << " field " << f;
    }
}

std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

TEST(CatalogueLines, PutEveryValueWhereTheCalculationPutsIt) {
    // A row is filled by count of values, not by line: for a ZV type with 8 values, a first line
    // of 7 takes its eighth from the next line, and the rest of that line is dropped.
    const struct {
        const char* name;
        CableType type;
        std::string bytes;
    } cases[] = {
        {"plain ZV", CableType::zv2, repeated("6 36 10.4 9.2 100 12 6.8E-06 2.1\n", 25)},
        {"plain QR", CableType::qr1, repeated("4 16 2 1.7 9.6 192 8.8 85 8 7.2E-06 1.3\r\n", 12)},
        {"short line joins the next", CableType::zv2, "1 2 3 4 5 6 7\n8 9 10 11 12 13 14 15 16\n1 2 3 4 5 6 7 8\n"},
        {"values past the last position", CableType::zv2, "1 2 3 4 5 6 7 8 9 10\n11 2 3 4 5 6 7 8\n"},
        {"blank lines between rows", CableType::qr1, "1 2 3 4 5 6 7 8 9 10 11\n\n\n2 2 3 4 5 6 7 8 9 10 11\n"},
        {"trailing blank line", CableType::zv2, "1 2 3 4 5 6 7 8\n\n"},
        {"data ends mid-row", CableType::zv2, "1 2 3 4 5 6 7 8\n1 2 3"},
        {"Ctrl-Z ends the data", CableType::zv2,
         "1 2 3 4 5 6 7 8\n\x1a"
         "9 9 9 9 9 9 9 9\n"},
        {"CR alone ends no line", CableType::zv2, "1 2 3 4 5 6 7 8\r2 2 3 4 5 6 7 8\r"},
        {"more lines than slots", CableType::zv1, repeated("3 36 9.5 8.6 80 6 7.4E-06 0.9\n", 60)},
        {"empty file", CableType::qr2, ""},
        // Past the reader's first 4 KiB block, values cross its end.
        {"long lines of every form", CableType::zv1,
         repeated("-0 6. +15e-1 .5 1.5E-6 12345678901234567890 1e-28 9007199254740993.5 0.1 7.4E-06\r\n", 60)},
        {"values cut into the next run", CableType::zv2,
         repeated(std::string(70, '1') + "\t2.5 " + std::string(64, '0') + "3 4 5 6\n", 40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSameAsTheCalculation(c.type, c.bytes);
    }
}

TEST(CatalogueLines, KeepWhereEachRowCameFromAndWhatTheReadingSkipped) {
    CatalogueFolder folder;
    const auto file =
        folder.write("zv2.txt", "1 2 3 4 5 6 7\n8 9 10 11 12 13 14 15 16\n\n2 2 3 4 5 6 7 8 9 10\n1 x 3\n");
    const CatalogueLines lines = readCatalogueLines(CableType::zv2, file);
    // Five lines give three rows: the first two lines form one row and the blank third line forms
    // none.
    ASSERT_EQ(lines.rows.size(), 3u);
    EXPECT_EQ(lines.rows[0].firstLine, 1);
    EXPECT_EQ(lines.rows[0].lastLine, 2);
    EXPECT_EQ(lines.rows[0].valuesIgnored, 8);  // 9 to 16, after the row's eighth value, 8
    EXPECT_EQ(lines.rows[1].firstLine, 4);
    EXPECT_EQ(lines.rows[1].valuesIgnored, 2);
    // The eighth value is the last one kept; the 9 and 10 after it are the two ignored.
    EXPECT_EQ(lines.rows[1].values[7], 8);
    EXPECT_EQ(lines.rows[2].firstLine, 5);
    // The unreadable x counts as a value found. Its error is stored with the row instead of being
    // thrown, so the rows before it stay available.
    EXPECT_EQ(lines.rows[2].valuesFound, 3);
    EXPECT_EQ(lines.rows[2].error, "Invalid numeric input");
    EXPECT_FALSE(lines.restNotRead);

    const auto full = folder.write("zv1.txt", repeated("3 36 9.5 8.6 80 6 7.4E-06 0.9\n", 51));
    // One line more than the 50 that this type's table takes, so the reader stops early and must
    // say so.
    EXPECT_TRUE(readCatalogueLines(CableType::zv1, full).restNotRead);
}

TEST(CatalogueLines, RefuseAFileAsTheCalculationDoes) {
    CatalogueFolder folder;
    try {
        readCatalogueLines(CableType::zv1, folder.path() / "zv1.txt");
        // Reached only if nothing was thrown. An exception of another type is not caught below and
        // fails the test as well.
        FAIL() << "no error";
    } catch (const EngineError& error) {
        EXPECT_EQ(error.message(), "File not found");
    }
}

}  // namespace
