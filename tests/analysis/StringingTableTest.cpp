/*
 * Checks the stringing table, which gives sag, tension and wave return time over a range of
 * temperatures for the cable without wind or ice. Rows at temperatures that the main calculation
 * also covers must equal its figures, and the row at +20 °C must be the installation state itself.
 * The other tests fix the list of temperatures, the limits on the parameters and the choice of
 * cable, by a given rating or by the calculation's search. A fault in one row is expected to end
 * the whole table.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/StringingTable.h"
#include "engine/CableCatalogue.h"
#include "engine/DesignRequest.h"
#include "engine/StateChange.h"
#include "tests/support/AnalysisDesigns.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/ExampleRow.h"
#include "tests/support/RecordingSink.h"

using namespace cablesel;
using cablesel::testing::errorOf;
using cablesel::testing::kExampleCatalogues;
using cablesel::testing::kLaterRowFault;
using cablesel::testing::kShippedCatalogues;
using cablesel::testing::kSixDecimals;
using cablesel::testing::nothingFits;
using cablesel::testing::RecordingSink;
using cablesel::testing::shippedDesigns;

namespace {

// Leaves the rating and the number of returns at their defaults, so the cable is the one the
// calculation selects unless a test sets a rating afterwards.
StringingParameters range(double from, double to, double step) {
    StringingParameters parameters;
    parameters.temperatureFrom = from;
    parameters.temperatureTo = to;
    parameters.temperatureStep = step;
    return parameters;
}

// Temperatures are compared exactly, which works for the whole degrees asked for here. The
// reference points into the table, so the table has to outlive it.
const StringingRow& rowAt(const StringingTable& table, double temperature) {
    for (const StringingRow& row : table.rows)
        if (row.temperature == temperature) return row;
    throw std::runtime_error("no row at " + std::to_string(temperature));
}

// Follows each shipped design from the calculation to the table, then checks the relations that
// must hold within a row and from one row to the next.
TEST(StringingTable, ChecksAnInstallerCanDo) {
    for (const auto& c : shippedDesigns()) {
        SCOPED_TRACE(c.what);
        RecordingSink sink;
        const CalculationResult calculation = runCalculation(c.texts, sink, kShippedCatalogues);
        // Where nothing fits, the row the calculation shows, chosen by its
        // rating.
        StringingParameters parameters = range(-50, 50, 5);
        if (calculation.noCableFits) parameters.rating = calculation.rating;
        const StringingTable table = computeStringingTable(c.texts, kShippedCatalogues, parameters);
        EXPECT_EQ(table.rating, calculation.rating);
        EXPECT_EQ(table.returns, 3);
        // From −50 to 50 by 5 is 20 steps and so 21 rows. The ASSERT matters because a shorter
        // table would lack the rows looked up below.
        ASSERT_EQ(table.rows.size(), 21u);

        // The rows the calculation also shows, bit for bit.
        EXPECT_EQ(rowAt(table, 5).sag, calculation.value(ResultField::plus5Sag));
        EXPECT_EQ(rowAt(table, 5).tension, calculation.value(ResultField::plus5Tension));
        EXPECT_EQ(rowAt(table, 50).sag, calculation.value(ResultField::plus50Sag));
        EXPECT_EQ(rowAt(table, 50).tension, calculation.value(ResultField::plus50Tension));
        EXPECT_EQ(rowAt(table, -50).sag, calculation.value(ResultField::minus50Sag));
        EXPECT_EQ(rowAt(table, -50).tension, calculation.value(ResultField::minus50Tension));

        // +20 °C is the installation itself, exactly: the installers read the
        // sag they were asked for, not the solver's rounding of it.
        const DesignRequest request = parseDesignRequest(c.texts, ".");
        const CableCatalogue catalogue = loadCableCatalogue(request.cableType, kShippedCatalogues.catalogueDirectory);
        // Builds the installation state from the request and the catalogue row, without going
        // through the table, so that the row at +20 °C has something independent to match.
        const InstallationState installation =
            computeInstallationState(request.span, request.installationSag, catalogue.row(table.slot));
        EXPECT_EQ(rowAt(table, 20).sag, request.installationSag);
        // The state holds its tension in newtons and the table in kilonewtons.
        EXPECT_EQ(rowAt(table, 20).tension, installation.installationTension / 1000);
        // and the state change agrees with it up to its rounding.
        const SagTension solved =
            solveStateChange(request.span, catalogue.row(table.slot), installation, 20, installation.ownWeight);
        // Solved from the installation back to its own temperature and its own weight, the state
        // should return to where it began. The tolerance is relative, so it means the same for
        // small sags and large ones.
        EXPECT_NEAR(solved.sag, request.installationSag, 1e-12 * request.installationSag);

        for (size_t i = 0; i < table.rows.size(); ++i) {
            const StringingRow& row = table.rows[i];
            // At the support the tension also has to hold up the weight of half the span, so it
            // exceeds the horizontal tension.
            EXPECT_GT(row.supportTension, row.tension) << row.temperature;
            // The 3 is the default number of returns checked above; for each return the wave takes
            // √(32 × sag / 9.8) seconds.
            EXPECT_NEAR(row.waveReturnTime, 3 * std::sqrt(32 * row.sag / 9.8), 1e-12 * row.waveReturnTime);
            // The first row has no colder neighbour to be compared with.
            if (i == 0) continue;
            // A warmer cable is longer, so from row to row the sag grows and the tension falls.
            EXPECT_GT(row.sag, table.rows[i - 1].sag) << row.temperature;
            EXPECT_LT(row.tension, table.rows[i - 1].tension) << row.temperature;
        }
    }
}

// A range from 20 to 20 gives a single row, at the temperature where the sag is simply the one
// asked for: 1 % of 50 m.
TEST(StringingTable, WorkedExampleAtTheInstallationTemperature) {
    StringingParameters parameters = range(20, 20, 5);
    parameters.returns = 1;
    const StringingTable table = computeStringingTable(InputTexts{}, kExampleCatalogues, parameters);
    ASSERT_EQ(table.rows.size(), 1u);
    const StringingRow& row = table.rows.front();
    EXPECT_EQ(table.slot, 6);
    EXPECT_EQ(table.rating, 4);
    EXPECT_EQ(row.sag, 0.5);
    // The weight of 0.98 N/m over 50 m with a sag of 0.5 m gives 0.98 × 50² / (8 × 0.5) = 612.5 N.
    EXPECT_EQ(row.tension, 0.6125);
    // √(0.6125² + (0.98 N/m × 50 m / 2000)²) and √(32 × 0.5 / 9.8)
    EXPECT_NEAR(row.supportTension, 0.612990, kSixDecimals);
    EXPECT_NEAR(row.waveReturnTime, 1.277753, kSixDecimals);
}

// Steps are counted from the start and the end is added if they miss it: 0 to 7 by 5 gives 0, 5
// and 7.
TEST(StringingTable, TemperaturesAreStepsFromTheStartThenTheEnd) {
    const struct {
        const char* what;
        StringingParameters parameters;
        std::vector<double> temperatures;
    } cases[] = {
        {"default range",
         StringingParameters{},
         {-40, -35, -30, -25, -20, -15, -10, -5, 0, 5, 10, 15, 20, 25, 30, 35, 40}},
        {"the end off the steps", range(0, 7, 5), {0, 5, 7}},
        {"one temperature", range(-10, -10, 5), {-10}},
        // Ten additions of 0.1 fall short of 1 and would add a row.
        {"tenths",
         range(0, 1, 0.1),
         {0, 0.1, 0.2, 0.30000000000000004, 0.4, 0.5, 0.6000000000000001, 0.7000000000000001, 0.8, 0.9, 1}},
    };
    for (const auto& c : cases) {
        // Compared bit for bit: 0.30000000000000004 is what 3 × 0.1 gives in doubles, so the list
        // also shows that each value is a multiple of the step and not a running sum.
        EXPECT_EQ(stringingTemperatures(c.parameters), c.temperatures) << c.what;
        const StringingTable table = computeStringingTable(InputTexts{}, kShippedCatalogues, c.parameters);
        ASSERT_EQ(table.rows.size(), c.temperatures.size()) << c.what;
        for (size_t i = 0; i < table.rows.size(); ++i) EXPECT_EQ(table.rows[i].temperature, c.temperatures[i]);
    }
    // The largest table allowed: 0 to 999 by 1 is 1000 rows, and one more is refused in the next
    // test.
    EXPECT_EQ(stringingTemperatures(range(0, 999, 1)).size(), 1000u);
}

TEST(StringingTable, ParameterErrors) {
    StringingParameters noReturns;
    noReturns.returns = 0;
    // At 1e20 a step of 1 is smaller than the gap between neighbouring doubles, so adding it
    // changes nothing. A loop that waited to reach the end would never finish; the limit on rows
    // has to stop it first.
    const struct {
        const char* what;
        StringingParameters parameters;
        const char* error;
    } cases[] = {
        {"step 0", range(-40, 40, 0), "Шаг температуры должен быть больше 0"},
        {"negative step", range(-40, 40, -5), "Шаг температуры должен быть больше 0"},
        {"start above the end", range(40, -40, 5), "Начальная температура должна быть не больше конечной"},
        {"1001 rows", range(0, 1000, 1), "Строк в таблице монтажа должно быть не больше 1000"},
        {"a step lost in the start", range(1e20, 2e20, 1), "Строк в таблице монтажа должно быть не больше 1000"},
        {"no returns", noReturns, "Число возвратов волны должно быть не меньше 1"},
    };
    for (const auto& c : cases) {
        // The check called alone and the whole computation must give the same text, so a caller
        // may check early without changing what the user reads.
        EXPECT_EQ(errorOf([&] { checkStringingParameters(c.parameters); }), c.error) << c.what;
        // Checked before the request: a malformed one is not even read.
        InputTexts malformed;
        malformed.span = "abc";
        EXPECT_EQ(errorOf([&] { computeStringingTable(malformed, kShippedCatalogues, c.parameters); }), c.error)
            << c.what;
    }
}

// A rating names the cable outright, so rows that the search would stumble over do no harm unless
// they are the ones named.
TEST(StringingTable, ChosenRatingNeedsNoSearch) {
    const auto withRating = [](double rating) {
        StringingParameters parameters;
        parameters.rating = rating;
        return parameters;
    };
    // The search would reach the slot of zeros.
    EXPECT_EQ(errorOf([&] { computeStringingTable(InputTexts{}, kLaterRowFault, {}); }),
              "Invalid floating point operation");
    // The fixture that fails in the search still gives a table here, with 17 rows from the default
    // range of −40 to 40 by 5.
    const StringingTable five = computeStringingTable(InputTexts{}, kLaterRowFault, withRating(5));
    EXPECT_EQ(five.slot, 11);
    EXPECT_EQ(five.rating, 5);
    EXPECT_EQ(five.rows.size(), 17u);
    // The slot of zeros reads as a rating of 0, and fails as the table starts.
    EXPECT_EQ(errorOf([&] { computeStringingTable(InputTexts{}, kLaterRowFault, withRating(0)); }),
              "Invalid floating point operation");

    // Every block of the example catalogue is 3 kN up to 12 kN, once each.
    EXPECT_EQ(computeStringingTable(InputTexts{}, kExampleCatalogues, withRating(3)).slot, 1);
    // The rating has to match a cable of the group; 2.5 is not taken up to the next one, 3.
    EXPECT_EQ(errorOf([&] { computeStringingTable(InputTexts{}, kExampleCatalogues, withRating(2.5)); }),
              "В группе волокон нет кабеля на 2.5 кН");
    // The same refusal under a comma: the number in the message follows the request's decimal
    // separator.
    const CalculationOptions comma{",", kExampleCatalogues.catalogueDirectory};
    EXPECT_EQ(errorOf([&] { computeStringingTable(InputTexts{}, comma, withRating(2.5)); }),
              "В группе волокон нет кабеля на 2,5 кН");

    // With nothing selected and no rating given there is no cable to tabulate, and the message
    // asks for a rating.
    EXPECT_EQ(errorOf([&] { computeStringingTable(nothingFits(), kShippedCatalogues, {}); }),
              "Расчёт не выбрал кабель: укажите номинал кабеля для таблицы монтажа");
    // The same design with a rating gives a table, although the cable would not carry the design.
    EXPECT_EQ(computeStringingTable(nothingFits(), kShippedCatalogues, withRating(30)).rating, 30);
}

// About ten steps are well within the limit on rows, so the parameters pass and the fault arises
// in the arithmetic. The rows before it are not handed back.
TEST(StringingTable, ArithmeticFaultEndsTheWholeTable) {
    // At 1e306 °C the thermal elongation overflows.
    EXPECT_EQ(errorOf([&] { computeStringingTable(InputTexts{}, kShippedCatalogues, range(-40, 1e306, 1e305)); }),
              "Floating point overflow");
}

}  // namespace
