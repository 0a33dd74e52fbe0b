// A saved design against the calculation of its inputs now: the catalogue's
// fingerprint, the list of changes, and the inputs under another decimal
// separator.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "design/CatalogueFingerprint.h"
#include "design/DesignChanges.h"
#include "design/DesignFileError.h"
#include "design/DesignSnapshot.h"
#include "engine/Calculation.h"
#include "tests/design/DesignTestSupport.h"
#include "tests/support/CatalogueFolder.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/NullSink.h"

using namespace cablesel;
using cablesel::testing::CatalogueFolder;
using cablesel::testing::copyShippedCatalogues;
using cablesel::testing::errorOf;
using cablesel::testing::fileBytes;
using cablesel::testing::NullSink;
using Lines = std::vector<std::string>;

namespace {

// Replaces one line of a catalogue file (lines counted from 1).
void replaceLine(const std::filesystem::path& file, int number, const std::string& line) {
    // The whole file is read before it is opened for writing below, because opening with trunc
    // empties it.
    std::istringstream in(fileBytes(file));
    std::string text;
    int at = 0;
    // The count goes up before the comparison, so the first line is 1. getline takes the line
    // break off and it is put back on each line, so a last line without one gains it. A number
    // past the end replaces nothing.
    for (std::string current; std::getline(in, current);) text += (++at == number ? line : current) + "\n";
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // caller can fingerprint the file at once.
    std::ofstream(file, std::ios::trunc) << text;
}

// Opening a design: its inputs calculated again, its catalogue fingerprinted
// again.
Lines changesOnReopening(const DesignRecord& saved, const std::filesystem::path& folder) {
    NullSink shown;
    // The saved texts are calculated under the separator they were typed with, and from the same
    // folder that is fingerprinted below, so results and hash describe one catalogue.
    const CalculationResult now = runCalculation(saved.inputs, shown, {saved.decimalSeparator, folder});
    return designChanges(saved, designResultsOf(now), fingerprintCatalogue(saved.inputs, folder),
                         saved.decimalSeparator);
}

class DesignChangesTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so an edit made by replaceLine stays in that
    // test's own copies.
    void SetUp() override { copyShippedCatalogues(folder_.path()); }
    // Takes results and fingerprint from the folder as it stands at the call. A test must call it
    // before it edits zv1.txt, or the old and new states would agree.
    DesignRecord saveDefaults() const { return recordDesign({}, {}, {".", folder_.path()}); }
    std::filesystem::path zv1() const { return folder_.path() / "zv1.txt"; }

    CatalogueFolder folder_;
};

TEST_F(DesignChangesTest, NothingChangedListsNothing) {
    const DesignRecord saved = saveDefaults();
    EXPECT_EQ(saved.catalogue.fileName, "zv1.txt");
    // The tests below edit the line of the 4 kN cable and rely on the default inputs choosing it.
    EXPECT_EQ(saved.results.verdict, "Необходимо выбрать кабель на 4кН");
    EXPECT_EQ(changesOnReopening(saved, folder_.path()), Lines{});
}

// The 4 kN cable of the default inputs (line 6 of zv1.txt) gets a higher
// permissible load: only its long-term load follows, the permissible load
// less 0.0016 × 8 mm² × 8.8 kN/mm² = 0.11264 kN, 1.18736 before and 1.28736
// now.
TEST_F(DesignChangesTest, AChangedCatalogueValueIsListedWithItsOldAndNewValue) {
    const DesignRecord saved = saveDefaults();
    // The last number is the permissible load, 1.3 before the edit (1.18736 + 0.11264). The list
    // shows 1.28736 as 1.28, not 1.29: the text is cut after two decimals, not rounded.
    replaceLine(zv1(), 6, "4 36 9.6 8.8 85 8 7.2E-06 1.4");
    // The expected hash comes from the same function, so this test checks how the line is worded.
    // The hash itself is held against fixed digests in the CatalogueFingerprint test.
    const CatalogueFingerprint now = fingerprintCatalogue(saved.inputs, folder_.path());
    EXPECT_EQ(changesOnReopening(saved, folder_.path()),
              (Lines{
                  "Каталог \"zv1.txt\" изменился: SHA-256 был " + saved.catalogue.sha256 + ", стал " + now.sha256,
                  "Длительно допустимая растягивающая нагрузка, кН: было 1.18, стало 1.28",
              }));
    // The expected line is built from both hashes and would not show by itself that they differ.
    EXPECT_NE(saved.catalogue.sha256, now.sha256);
}

// With a permissible load below the design tension the 4 kN cable fails and
// the 5 kN cable of line 11 is chosen: every value, the rating and the
// verdict change.
TEST_F(DesignChangesTest, AnotherCableChosenListsTheRatingAndTheVerdict) {
    const DesignRecord saved = saveDefaults();
    replaceLine(zv1(), 6, "4 36 9.6 8.8 85 8 7.2E-06 1.1");
    const Lines changes = changesOnReopening(saved, folder_.path());
    // Stops the test here if the list is short: the index 1 and size() - 2 below would otherwise
    // run outside it.
    ASSERT_GE(changes.size(), 4U);
    // With 0 as its start rfind can match at the beginning alone, so a result of 0 means "starts
    // with". The new sag is left open; entry 0 is the line about the catalogue.
    EXPECT_EQ(changes[1].rfind("Режим: максимальный ветер и максимальный гололед — Максимальная стрела провиса, м: "
                               "было 3.1, стало ",
                               0),
              0U)
        << changes[1];
    // Rating and verdict close the list, after the values, so they are counted from the end
    // however many values changed.
    EXPECT_EQ(changes[changes.size() - 2], "Номинальная растягивающая нагрузка кабеля, кН: было 4, стало 5");
    EXPECT_EQ(changes.back(),
              "Итог: было \"Необходимо выбрать кабель на 4кН\", стало \"Необходимо выбрать кабель на 5кН\"");
}

TEST(DesignChanges, ListsWhatDiffersAsShownAndRawWhereTheShownTextsAgree) {
    DesignRecord saved;
    saved.catalogue = {"zv1.txt", std::string(64, 'a')};
    // The cases reach this value as values[0] and the next as values[2], so a new order of the
    // result fields must be carried over to them. 3.1016 and 3.1019 are both shown as 3.1, which
    // is why that case expects the raw numbers in brackets; 3.25 reads differently and needs none.
    saved.results.values[resultFieldIndex(ResultField::maxSag)] = 3.1016;
    // 0.0 == -0.0 holds in C++, so the minus zero case gets its line only from a comparison that
    // also sees the sign.
    saved.results.values[resultFieldIndex(ResultField::plus5Sag)] = 0.0;
    saved.results.rating = 4;
    saved.results.verdict = "Необходимо выбрать кабель на 4кН";
    const struct {
        const char* what;
        // The lambdas capture nothing and so convert to a plain function pointer. Each edits
        // copies of the saved results and catalogue.
        void (*change)(DesignResults&, CatalogueFingerprint&);
        const char* separator;
        Lines lines;
    } cases[] = {
        {"shown alike",
         [](DesignResults& r, CatalogueFingerprint&) { r.values[0] = 3.1019; },
         ",",
         {"Режим: максимальный ветер и максимальный гололед — Максимальная стрела провиса, м: было 3,1 (3,1016), "
          "стало 3,1 (3,1019)"}},
        {"shown differently",
         [](DesignResults& r, CatalogueFingerprint&) { r.values[0] = 3.25; },
         ".",
         {"Режим: максимальный ветер и максимальный гололед — Максимальная стрела провиса, м: было 3.1, стало 3.25"}},
        {"zero and minus zero",
         [](DesignResults& r, CatalogueFingerprint&) { r.values[2] = -0.0; },
         ".",
         {"Температура плюс 5 без ветра и гололеда — Стрела провиса, м: было 0 (0), стало 0 (-0)"}},
        {"another catalogue file",
         [](DesignResults&, CatalogueFingerprint& c) {
             // Name and hash both change, yet one line is expected, worded differently from the
             // one for a changed file of the same name.
             c.fileName = "qr1.txt";
             c.sha256 = std::string(64, 'b');
         },
         ".",
         {"Каталог: был \"zv1.txt\" (SHA-256 " + std::string(64, 'a') + "), стал \"qr1.txt\" (SHA-256 " +
          std::string(64, 'b') + ")"}},
        {"rating and verdict",
         [](DesignResults& r, CatalogueFingerprint&) {
             r.rating = 30;
             r.verdict = "Невозможно подобрать необходимый кабель. Измените условия!";
             // The flag has no line of its own: the verdict already tells the user that no cable
             // fits.
             r.noCableFits = true;
         },
         ".",
         {"Номинальная растягивающая нагрузка кабеля, кН: было 4, стало 30",
          "Итог: было \"Необходимо выбрать кабель на 4кН\", стало \"Невозможно подобрать необходимый кабель. "
          "Измените условия!\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh copies for each case, so the changes do not pile up from one case to the next.
        DesignResults now = saved.results;
        CatalogueFingerprint catalogue = saved.catalogue;
        c.change(now, catalogue);
        EXPECT_EQ(designChanges(saved, now, catalogue, c.separator), c.lines);
    }

    // A damaged file may hold a verdict of any length, line breaks included:
    // it is quoted on one line, cut after 200 bytes between two letters.
    DesignRecord damaged = saved;
    // "Ж" takes two bytes in UTF-8, so this makes 300 bytes.
    std::string letters;
    for (int i = 0; i < 150; ++i) letters += "Ж";
    // The line break in front shifts the letters by one byte, so byte 200 is the first half of the
    // hundredth letter. The expected quote goes on to the end of that letter: a space for the line
    // break, then 100 whole letters, 201 bytes in all.
    damaged.results.verdict = "\n" + letters;
    EXPECT_EQ(designChanges(damaged, saved.results, saved.catalogue, "."),
              Lines{"Итог: было \" " + letters.substr(0, 200) + "…\", стало \"Необходимо выбрать кабель на 4кН\""});
}

TEST(CatalogueFingerprint, IsTheSha256OfTheFileTheCableTypeReads) {
    CatalogueFolder folder;
    // Not a usable catalogue: the fingerprint is taken from the bytes, without reading them as a
    // table of cables.
    folder.write("zv1.txt", "abc");
    folder.write("qr1.txt", "");
    InputTexts texts;
    texts.cableType = "qr-1";  // not a known type: the calculation reads zv1.txt
    const CatalogueFingerprint unknownType = fingerprintCatalogue(texts, folder.path());
    EXPECT_EQ(unknownType.fileName, "zv1.txt");
    EXPECT_EQ(unknownType.sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The same name in capitals is a known type, so upper and lower case matter in the lookup.
    texts.cableType = "QR-1";
    EXPECT_EQ(fingerprintCatalogue(texts, folder.path()).sha256,
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // No qr2.txt was written to this folder. The error names the file without its path.
    texts.cableType = "QR-2";
    EXPECT_EQ(errorOf<DesignFileError>([&] { fingerprintCatalogue(texts, folder.path()); }),
              "Не удалось открыть каталог \"qr2.txt\": нет такого файла или папки");

    // What a report names: the same hash, and the bytes that went into it.
    texts.cableType = "ZV-1";
    const CatalogueFileFacts facts = describeCatalogue(texts, folder.path());
    EXPECT_EQ(facts.fileName, "zv1.txt");
    EXPECT_EQ(facts.size, 3U);
    EXPECT_EQ(facts.sha256, unknownType.sha256);
}

TEST(RecordDesign, AFailingCalculationRecordsNothing) {
    InputTexts texts;
    texts.icingRegion = "abc";
    // The exception leaves recordDesign, so the caller gets no half-filled record.
    EXPECT_EQ(errorOf([&] {
                  recordDesign(texts, {}, {".", CABLESEL_SHIPPED_DATA_DIR});
              }),
              "'abc' is not a valid integer value");
}

TEST(RecordDesign, InputsChangeTheirDecimalSeparatorInRealNumbersOnly) {
    InputTexts texts;
    texts.span = "72,5";
    texts.sagPercent = " 1,5 ";
    texts.suspensionHeight = "1,75e1";
    texts.fibreCount = "1,6";  // an integer text: stays wrong as typed
    texts.terrain = "a,b";
    // Only the separator may change: the spaces around 1,5 and the exponent of 1,75e1 must come
    // through, and terrain is no number at all.
    const InputTexts dotted = withDecimalSeparator(texts, ",", ".");
    EXPECT_EQ(dotted.span, "72.5");
    EXPECT_EQ(dotted.sagPercent, " 1.5 ");
    EXPECT_EQ(dotted.suspensionHeight, "1.75e1");
    EXPECT_EQ(dotted.fibreCount, "1,6");
    EXPECT_EQ(dotted.terrain, "a,b");
    EXPECT_EQ(withDecimalSeparator(dotted, ".", ",").span, "72,5");
    EXPECT_EQ(withDecimalSeparator(texts, ",", ",").span, "72,5");

    // A design saved under "," calculates the same under ".".
    texts.fibreCount = "16";
    texts.terrain = InputTexts{}.terrain;
    const DesignRecord saved = recordDesign(texts, {}, {",", CABLESEL_SHIPPED_DATA_DIR});
    NullSink shown;
    const CalculationResult now =
        runCalculation(withDecimalSeparator(texts, ",", "."), shown, {".", CABLESEL_SHIPPED_DATA_DIR});
    // The saved catalogue is passed as the current one too, so this compares the results alone.
    // The differing separators of the inputs must not count as a change.
    EXPECT_EQ(designChanges(saved, designResultsOf(now), saved.catalogue, "."), Lines{});
}

}  // namespace
