/*
 * Checks the selection of a cable from the loads of one row up to the search over a group of
 * candidates. The tests build a request from the default inputs, derive the climate coefficients
 * from it and fill a catalogue with copies of one example row that differ in rating and
 * permissible load. selectCable then evaluates candidates from the weakest up and hands each row's
 * values and verdict to a sink, whose recorded calls are compared with the result. Loads copied
 * from one another are compared exactly, while worked figures are compared to a tolerance.
 */
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CableSelection.h"
#include "engine/CalculationTrace.h"
#include "engine/StateChange.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/ExampleRow.h"
#include "tests/support/NullSink.h"
#include "tests/support/RecordingSink.h"

using namespace cablesel;
using cablesel::testing::errorOf;
using cablesel::testing::exampleRow;
using cablesel::testing::kDefaultInputsOnExampleRow;
using cablesel::testing::kSixDecimals;
using cablesel::testing::NullSink;
using cablesel::testing::RecordingSink;
using cablesel::testing::rowSequence;

namespace {

// The group depends on the cable type, so it must be derived again after the type is changed;
// otherwise the request would keep the group of the type that was parsed.
DesignRequest defaultRequest(CableType type = CableType::zv1) {
    InputTexts texts;
    DesignRequest request = parseDesignRequest(texts, ",");
    request.cableType = type;
    request.fibreGroup = fibreGroupOf(type, request.fibreCount);
    return request;
}

ClimateCoefficients climateOf(const DesignRequest& request) { return deriveClimateCoefficients(request); }

// The catalogue keeps one array per property, so a row is spread over the same index of seven
// arrays; a field left out here would stay zero in every test.
void put(CableCatalogue& catalogue, int slot, const CatalogueRow& row) {
    const auto i = static_cast<size_t>(slot);
    catalogue.ratedLoad[i] = row.ratedLoad;
    catalogue.diameter[i] = row.diameter;
    catalogue.elasticModulus[i] = row.elasticModulus;
    catalogue.massPerKm[i] = row.massPerKm;
    catalogue.crossSection[i] = row.crossSection;
    catalogue.thermalExpansion[i] = row.thermalExpansion;
    catalogue.maxPermissibleLoad[i] = row.maxPermissibleLoad;
}

// The candidates of the request's group, weakest first: each one the example
// row with the given maximum permissible load and a rating of 3, 4, 5, ... kN.
CableCatalogue groupOf(const DesignRequest& request, const std::vector<double>& maxPermissibleLoads) {
    const SelectionLayout layout = selectionLayout(request.cableType);
    CableCatalogue catalogue;
    // Candidates of one group lie rowsPerRating slots apart. For ZV-1 the step is 5, so candidate
    // 0 is at fibreGroup and the tenth, k = 9, at fibreGroup + 45. Slots not given a load stay
    // zero, which some tests rely on.
    for (size_t k = 0; k < maxPermissibleLoads.size(); ++k)
        put(catalogue, request.fibreGroup + static_cast<int>(k) * layout.rowsPerRating,
            exampleRow(maxPermissibleLoads[k], 3.0 + static_cast<double>(k)));
    return catalogue;
}

// maxTension of the example row under the window's default inputs, exactly
// as the engine computes it.
double exampleMaxTension() {
    const DesignRequest request = defaultRequest();
    NullSink sink;
    CalculationResult result;
    // Uses the engine's own return value instead of a rounded constant, since the tests of
    // equality need the tension to the last bit.
    return evaluateRow(exampleRow(), request, climateOf(request), sink, result);
}

TEST(CableSelection, LoadCasesOfTheWorkedExample) {
    const DesignRequest request = defaultRequest();
    const CatalogueRow row = exampleRow();
    const auto loads =
        loadCaseLoads(row, climateOf(request), computeInstallationState(request.span, request.installationSag, row));
    // The running load is the root of the summed squares: 10.550284 and 6.93 give 12.622733 with
    // wind and ice, 0.98 and 6.93 give 6.998950 with wind alone. Without wind it equals the
    // vertical load.
    const struct {
        LoadCase loadCase;
        double temperature, vertical, horizontal, running;
        ResultField sagField, tensionField;
    } expected[] = {
        {LoadCase::maxWindAndIce, -5, 10.550284, 6.93, 12.622733, ResultField::maxSag, ResultField::maxTension},
        {LoadCase::plus5, 5, 0.98, 0, 0.98, ResultField::plus5Sag, ResultField::plus5Tension},
        {LoadCase::plus50, 50, 0.98, 0, 0.98, ResultField::plus50Sag, ResultField::plus50Tension},
        {LoadCase::minus50, -50, 0.98, 0, 0.98, ResultField::minus50Sag, ResultField::minus50Tension},
        {LoadCase::iceOnly, -5, 10.550284, 0, 10.550284, ResultField::iceOnlySag, ResultField::iceOnlyTension},
        {LoadCase::windOnly, -5, 0.98, 6.93, 6.998950, ResultField::windOnlySag, ResultField::windOnlyTension},
    };
    // Stops the test here on a mismatch, because the loop indexes expected by the size of loads.
    ASSERT_EQ(loads.size(), std::size(expected));
    for (size_t i = 0; i < loads.size(); ++i) {
        SCOPED_TRACE(resultFieldName(expected[i].sagField));
        EXPECT_EQ(loads[i].loadCase, expected[i].loadCase);
        EXPECT_EQ(loads[i].temperature, expected[i].temperature);
        EXPECT_NEAR(loads[i].verticalLoad, expected[i].vertical, kSixDecimals);
        EXPECT_NEAR(loads[i].horizontalLoad, expected[i].horizontal, kSixDecimals);
        EXPECT_NEAR(loads[i].runningLoad, expected[i].running, kSixDecimals);
        EXPECT_EQ(loads[i].sagField, expected[i].sagField);
        EXPECT_EQ(loads[i].tensionField, expected[i].tensionField);
    }
}

// The cases without ice and wind take √(w² + 0²) as their running load: in
// the 64-bit mantissa that is the own weight itself, to the last bit, so a
// state change under the own weight repeats them exactly.
TEST(CableSelection, OwnWeightRunningLoadIsTheOwnWeight) {
    const DesignRequest request = defaultRequest();
    // 1e-300 and 1e300 are there for the exponent range: squares of loads of that size fall
    // outside a double, so squaring in plain double would give 0 or infinity.
    std::vector<double> masses = {1e-300, 0.1, 1, 3, 77.7, 123.456789, 1e300};
    for (const CableType type : {CableType::zv1, CableType::zv2, CableType::qr1, CableType::qr2}) {
        const CableCatalogue catalogue = loadCableCatalogue(type, CABLESEL_SHIPPED_DATA_DIR);
        // Adds the mass of every row of the shipped catalogues; slots start at firstSlot, so the
        // end is firstSlot + rowsRead and not rowsRead.
        for (int slot = catalogue.format.firstSlot; slot < catalogue.format.firstSlot + catalogue.rowsRead; ++slot)
            masses.push_back(catalogue.row(slot).massPerKm);
    }
    for (const double mass : masses) {
        CatalogueRow row = exampleRow();
        row.massPerKm = mass;
        const InstallationState installation = computeInstallationState(request.span, request.installationSag, row);
        const auto loads = loadCaseLoads(row, climateOf(request), installation);
        for (const LoadCase temperatureCase : {LoadCase::plus5, LoadCase::plus50, LoadCase::minus50}) {
            // The array is indexed by the value of LoadCase, so its order must follow the
            // enumeration; the next check guards that.
            const LoadCaseLoads& c = loads[static_cast<size_t>(temperatureCase)];
            EXPECT_EQ(c.loadCase, temperatureCase);
            EXPECT_EQ(c.runningLoad, installation.ownWeight) << mass;
        }
    }
}

TEST(CableSelection, WorkedExampleOfTheDefaultInputs) {
    const DesignRequest request = defaultRequest();
    RecordingSink sink;
    // All ten permissible loads are 5, more than the tension, so the first candidate, rated 3, is
    // chosen after one row.
    const CalculationResult r =
        selectCable(request, climateOf(request), groupOf(request, std::vector<double>(10, 5)), sink, ",");

    for (const auto& [field, value] : kDefaultInputsOnExampleRow)
        EXPECT_NEAR(r.value(field), value, kSixDecimals) << resultFieldName(field);
    EXPECT_EQ(r.rowsEvaluated, 1);
    EXPECT_EQ(r.rating, 3);
    EXPECT_EQ(r.verdict, "Необходимо выбрать кабель на 3кН");
    EXPECT_FALSE(r.noCableFits);

    std::vector<std::string> calls = rowSequence();
    calls.push_back("verdict");
    EXPECT_EQ(sink.sequence(), calls);
    // Values are handed over in the order of kResultFields, so call i must carry field i; the
    // verdict comes after them.
    for (size_t i = 0; i < kResultFields.size(); ++i) EXPECT_EQ(sink.calls[i].value, r.value(kResultFields[i]));
}

// The search over a group whose candidates all carry the same load, so that
// only the maximum permissible loads decide. kEqual stands for exactly the
// tension the search compares (QR-1 compares maxTension itself).
constexpr double kEqual = -1;

TEST(CableSelection, RowSearch) {
    using enum RowDecision;
    // rating is that of the last row evaluated, 3 plus its index. It is therefore 3 even when the
    // search gives up on the first row.
    struct Case {
        const char* what;
        CableType type;
        std::vector<double> maxPermissibleLoads;  // weakest first
        int rowsEvaluated;
        double rating;
        bool noCableFits;
        std::vector<RowDecision> decisions;  // of each row evaluated, as the trace gives them
    };
    // The decisions of a search that passes over `tooWeak` rows before its last.
    const auto after = [](int tooWeak, RowDecision last) {
        // after(2, chosen) gives nextStronger, nextStronger, chosen.
        std::vector<RowDecision> decisions(static_cast<size_t>(tooWeak), nextStronger);
        decisions.push_back(last);
        return decisions;
    };
    // A candidate is chosen only if its permissible load exceeds the compared tension; on equality
    // the search goes on, unless it is at the strongest. 1.65 is chosen for QR-2 but passed over
    // for QR-1, so the example's tension lies from 1.65 to just under 1.65 / 0.95, about 1.737.
    // The strongest is consulted on the first row: 1.5 there ends the search although weaker slots
    // hold 5 to 8, and an empty slot counts as 0.
    const Case cases[] = {
        {"first candidate carries it",
         CableType::zv1,
         {5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
         1,
         3,
         false,
         after(0, chosen)},
        {"third candidate carries it",
         CableType::zv1,
         {1, 1.5, 2, 8, 9, 10, 11, 12, 13, 14},
         3,
         5,
         false,
         after(2, chosen)},
        {"only the strongest carries it",
         CableType::zv1,
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 14},
         10,
         12,
         false,
         after(9, chosen)},
        {"equal to a candidate: passed over", CableType::qr1, {kEqual, 10}, 2, 4, false, after(1, chosen)},
        {"equal to the strongest: chosen", CableType::qr1, {1, kEqual}, 2, 4, false, after(1, strongestReached)},
        {"above the strongest: give up at once", CableType::zv2, {5, 6, 7, 8, 1.5}, 1, 3, true, after(0, noCableFits)},
        {"strongest slot empty: give up at once", CableType::qr2, {5, 6, 7}, 1, 3, true, after(0, noCableFits)},
        {"QR-2 takes 0.95 of the tension", CableType::qr2, {1.65, 10, 10, 10}, 1, 3, false, after(0, chosen)},
        {"QR-1 takes all of it", CableType::qr1, {1.65, 10}, 2, 4, false, after(1, chosen)},
    };
    const double tension = exampleMaxTension();
    for (const Case& c : cases) {
        const DesignRequest request = defaultRequest(c.type);
        std::vector<double> loads = c.maxPermissibleLoads;
        // The marker is replaced by the computed tension before the catalogue is built, so no row
        // ever carries -1.
        for (double& load : loads)
            if (load == kEqual) load = tension;
        RecordingSink sink;
        const CalculationResult r = selectCable(request, climateOf(request), groupOf(request, loads), sink, ",");
        EXPECT_EQ(r.rowsEvaluated, c.rowsEvaluated) << c.what;
        EXPECT_EQ(r.rating, c.rating) << c.what;
        EXPECT_EQ(r.noCableFits, c.noCableFits) << c.what;
        // Each evaluated row makes 14 calls, its values and one verdict; giving up adds a second
        // verdict. Ten rows give 140 calls, and giving up at the first gives 15.
        EXPECT_EQ(sink.calls.size(), static_cast<size_t>(14 * c.rowsEvaluated + (c.noCableFits ? 1 : 0))) << c.what;

        // Traced, the search hands over the same and says why it stopped where it did.
        RecordingSink tracedSink;
        // The trace is an optional last argument; the same search runs again with it, so the two
        // call sequences can be compared.
        CalculationTrace trace;
        selectCable(request, climateOf(request), groupOf(request, loads), tracedSink, ",", &trace);
        EXPECT_EQ(tracedSink.sequence(), sink.sequence()) << c.what;
        std::vector<RowDecision> decisions;
        for (const RowTrace& row : trace.rows) decisions.push_back(row.decision);
        EXPECT_EQ(decisions, c.decisions) << c.what;
    }
}

TEST(CableSelection, GivingUpShowsBothVerdictsInOrder) {
    const DesignRequest request = defaultRequest(CableType::zv2);
    RecordingSink sink;
    // Only the last of the five ZV-2 candidates decides: at 1.5 it is below the tension, so the
    // search ends after the first row.
    const CalculationResult r =
        selectCable(request, climateOf(request), groupOf(request, {2.5, 2.5, 2.5, 2.5, 1.5}), sink, ",");

    std::vector<std::string> calls = rowSequence();
    // The first row's own verdict is shown before the refusal, and the result keeps the later text
    // together with the first row's rating.
    calls.insert(calls.end(), {"verdict", "verdict"});
    EXPECT_EQ(sink.sequence(), calls);
    EXPECT_EQ(sink.verdicts(),
              (std::vector<std::string>{"Необходимо выбрать кабель на 3кН",
                                        "Невозможно подобрать необходимый кабель. Измените условия!"}));
    EXPECT_EQ(r.verdict, "Невозможно подобрать необходимый кабель. Измените условия!");
    EXPECT_EQ(r.rating, 3);
}

TEST(CableSelection, EachRowHandsOverItsValuesThenItsVerdict) {
    const DesignRequest request = defaultRequest(CableType::qr2);
    RecordingSink sink;
    // The first two candidates are too weak and the third carries the load, so three rows are
    // handed over and the fourth is not evaluated.
    selectCable(request, climateOf(request), groupOf(request, {1, 1, 2.5, 2.5}), sink, ",");

    std::vector<std::string> calls;
    for (int row = 0; row < 3; ++row) {
        const std::vector<std::string> values = rowSequence();
        calls.insert(calls.end(), values.begin(), values.end());
        calls.push_back("verdict");
    }
    EXPECT_EQ(sink.sequence(), calls);
    EXPECT_EQ(sink.verdicts(),
              (std::vector<std::string>{"Необходимо выбрать кабель на 3кН", "Необходимо выбрать кабель на 4кН",
                                        "Необходимо выбрать кабель на 5кН"}));
}

TEST(CableSelection, RatingIsShownWithAllItsDecimals) {
    const DesignRequest request = defaultRequest();
    CableCatalogue catalogue = groupOf(request, std::vector<double>(10, 5));
    // Replaces the rating of the first candidate, the one chosen. 2.125 is exact in binary, so its
    // three decimals show no rounding, and the separator passed in gives "2,125".
    catalogue.ratedLoad[static_cast<size_t>(request.fibreGroup)] = 2.125;
    NullSink sink;
    EXPECT_EQ(selectCable(request, climateOf(request), catalogue, sink, ",").verdict,
              "Необходимо выбрать кабель на 2,125кН");
}

TEST(CableSelection, NoIceMakesWindOnlyTheFirstCase) {
    DesignRequest request = defaultRequest();
    // Region 8 leaves no ice load, so the combined case has the same load and temperature as wind
    // alone and the results can be compared exactly.
    request.icingRegion = 8;
    NullSink sink;
    CalculationResult r;
    const CatalogueRow row = exampleRow();
    evaluateRow(row, request, climateOf(request), sink, r);

    EXPECT_EQ(r.value(ResultField::maxSag), r.value(ResultField::windOnlySag));
    EXPECT_EQ(r.value(ResultField::maxTension), r.value(ResultField::windOnlyTension));
    const InstallationState installation = computeInstallationState(request.span, request.installationSag, row);
    // Without ice the ice-only case is the own weight at -5, so solving that state directly must
    // give the same sag and tension.
    const SagTension ownWeightAtMinus5 = solveStateChange(request.span, row, installation, -5, installation.ownWeight);
    EXPECT_EQ(r.value(ResultField::iceOnlySag), ownWeightAtMinus5.sag);
    EXPECT_EQ(r.value(ResultField::iceOnlyTension), ownWeightAtMinus5.tension);
}

TEST(CableSelection, NoWindMakesIceOnlyTheFirstCase) {
    struct Case {
        const char* what;
        int windRegion;
        TerrainKind terrain;
    };
    // Either setting alone must remove the wind load; the other keeps a value that would give
    // wind.
    const Case cases[] = {{"wind region 8", 8, TerrainKind::open}, {"unlisted terrain", 2, TerrainKind::unlisted}};
    for (const Case& c : cases) {
        DesignRequest request = defaultRequest();
        request.windRegion = c.windRegion;
        request.terrain = c.terrain;
        NullSink sink;
        CalculationResult r;
        evaluateRow(exampleRow(), request, climateOf(request), sink, r);
        EXPECT_EQ(r.value(ResultField::maxSag), r.value(ResultField::iceOnlySag)) << c.what;
        EXPECT_EQ(r.value(ResultField::maxTension), r.value(ResultField::iceOnlyTension)) << c.what;
        // Shows that the ice is still there: with neither load, all three cases would be equal and
        // the checks above would prove nothing.
        EXPECT_NE(r.value(ResultField::iceOnlySag), r.value(ResultField::windOnlySag)) << c.what;
    }
}

TEST(CableSelection, FaultInALaterRowLeavesTheEarlierValuesHandedOver) {
    const DesignRequest request = defaultRequest();
    CableCatalogue catalogue = groupOf(request, {1});  // the second candidate slot holds no line
    // Gives the strongest slot, k = 9 at a step of 5, a load of 10. Without it the search would
    // give up on the first row and never reach the empty second candidate, whose zeros cause the
    // fault.
    catalogue.maxPermissibleLoad[static_cast<size_t>(request.fibreGroup + 45)] = 10;
    RecordingSink sink;
    EXPECT_EQ(errorOf([&] { selectCable(request, climateOf(request), catalogue, sink, ","); }),
              "Invalid floating point operation");

    // Exactly one row with its verdict: the faulty row hands over nothing, and what came before it
    // is not taken back.
    std::vector<std::string> calls = rowSequence();
    calls.push_back("verdict");
    EXPECT_EQ(sink.sequence(), calls);
    EXPECT_NEAR(sink.calls[0].value, 2.311164, kSixDecimals);
}

// A request built by hand can name a group whose candidates lie beyond the
// table; the search refuses it with the engine's own error.
TEST(CableSelection, GroupBeyondTheTableIsRefused) {
    DesignRequest request = defaultRequest();
    // For ZV-1 the strongest candidate would be at 6 + 45 = 51, one past the last slot. The
    // expected error also shows that this slot is looked up before the first row is evaluated,
    // since the zeros in slot 6 would otherwise cause a floating point error.
    request.fibreGroup = 6;
    NullSink sink;
    EXPECT_EQ(errorOf([&] { selectCable(request, climateOf(request), CableCatalogue{}, sink, ","); }),
              "Строки каталога с номером 51 нет");
}

}  // namespace
