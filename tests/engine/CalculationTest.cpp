/*
 * Runs whole calculations on the example catalogues and checks the returned result, the calls made
 * on the sink and the error texts. A test fills an InputTexts, hands it to runCalculation with its
 * own RecordingSink, then compares what came back with what the sink recorded. The expected
 * figures depend on the load limits in the example catalogues, so editing those files moves the
 * point at which the search stops.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Calculation.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/ExampleRow.h"
#include "tests/support/RecordingSink.h"

using namespace cablesel;
using cablesel::testing::errorOf;
using cablesel::testing::kDefaultInputsOnExampleRow;
using cablesel::testing::kSixDecimals;
using cablesel::testing::RecordingSink;
using cablesel::testing::rowSequence;

namespace {

// zv1.txt: the example row in every slot, the weakest block limited to
// 1.5 kN, the next to 5 kN; qr1.txt: the example row, 1.65 kN then 10 kN.
const CalculationOptions kExampleCatalogues{",", CABLESEL_TEST_DATA_DIR "/example-catalogues"};

TEST(Calculation, WindowDefaultsPassOverTheWeakestBlock) {
    RecordingSink sink;
    const CalculationResult r = runCalculation(InputTexts{}, sink, kExampleCatalogues);

    for (const auto& [field, value] : kDefaultInputsOnExampleRow)
        EXPECT_NEAR(r.value(field), value, kSixDecimals) << resultFieldName(field);
    EXPECT_EQ(r.rowsEvaluated, 2);
    EXPECT_EQ(r.rating, 4);
    EXPECT_EQ(r.verdict, "Необходимо выбрать кабель на 4кН");
    EXPECT_FALSE(r.noCableFits);

    // Two rows are evaluated, so the sink must get the full sequence twice: a row's fields, then
    // its verdict.
    std::vector<std::string> row = rowSequence();
    row.push_back("verdict");
    std::vector<std::string> calls = row;
    calls.insert(calls.end(), row.begin(), row.end());
    EXPECT_EQ(sink.sequence(), calls);
    // The rejected row reports its own verdict, 3 kN, before the search moves on; the returned
    // result carries only the last one, 4 kN.
    EXPECT_EQ(sink.verdicts().front(), "Необходимо выбрать кабель на 3кН");
}

TEST(Calculation, QrOneComparesTheFullTension) {
    InputTexts texts;
    texts.cableType = "QR-1";
    RecordingSink sink;
    const CalculationResult r = runCalculation(texts, sink, kExampleCatalogues);
    // With a factor of 0.95 the tension would pass under 1.65 kN and the search would stop after
    // one row.
    EXPECT_EQ(r.rowsEvaluated, 2);  // 1.65 kN lies between 0.95 and 1 times maxTension
    EXPECT_EQ(r.verdict, "Необходимо выбрать кабель на 4кН");
}

TEST(Calculation, RefusalsShowNothing) {
    const auto with = [](auto change) {
        InputTexts texts;
        change(texts);
        return texts;
    };
    const struct {
        const char* what;
        InputTexts texts;
        CalculationOptions options;
        const char* error;
    } cases[] = {
        {"span 0", with([](InputTexts& t) { t.span = "0"; }), kExampleCatalogues, "Пролёт должен быть больше 0 м"},
        {"sag 0", with([](InputTexts& t) { t.sagPercent = "0"; }), kExampleCatalogues,
         "Стрела провиса должна быть больше 0 %"},
        {"145 fibres", with([](InputTexts& t) { t.fibreCount = "145"; }), kExampleCatalogues,
         "Число волокон должно быть не больше 144"},
        {"icing region first", with([](InputTexts& t) {
             // Both texts are bad, and the expected error quotes 'abc': this fixes that the icing
             // region is parsed before the span.
             t.icingRegion = "abc";
             t.span = "xyz";
         }),
         kExampleCatalogues, "'abc' is not a valid integer value"},
        {"point under a comma separator", with([](InputTexts& t) { t.span = "50.5"; }), kExampleCatalogues,
         "'50.5' is not a valid floating point value"},
        {"no catalogue of the type", with([](InputTexts& t) { t.cableType = "ZV-2"; }), kExampleCatalogues,
         "File not found"},
    };
    for (const auto& c : cases) {
        RecordingSink sink;
        EXPECT_EQ(errorOf([&] { runCalculation(c.texts, sink, c.options); }), c.error) << c.what;
        // A refusal must come before the first sink call, or values of a failed calculation would
        // reach the caller.
        EXPECT_TRUE(sink.calls.empty()) << c.what;
    }
}

}  // namespace
