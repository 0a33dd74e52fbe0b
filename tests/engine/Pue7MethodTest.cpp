/*
 * Checks the pue7 calculation method from its tables up to the loads of a whole row. The first
 * tests call the table and factor functions directly; later ones build texts with codeTexts, run
 * the calculation on the example catalogue through traceOf, and read the climate values, loads and
 * recorded steps from the trace. Expected loads are worked by hand, with the normative value first
 * and the design value derived from it by load factors. The closing tests cover the catalogue's
 * method, which applies no such factors, and the limits on the method's inputs.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/Calculation.h"
#include "engine/CalculationTrace.h"
#include "engine/ClimateCoefficients.h"
#include "engine/Pue7Tables.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/ExampleRow.h"
#include "tests/support/NullSink.h"

using namespace cablesel;
using cablesel::testing::errorOf;
using cablesel::testing::exampleRow;
using cablesel::testing::NullSink;

namespace {

// zv1.txt: the example row (10 mm, 100 kg/km) in every slot.
const CalculationOptions kExampleCatalogues{",", CABLESEL_TEST_DATA_DIR "/example-catalogues"};

// The tight tolerance is for coefficients known exactly, where only binary rounding can differ;
// the other is half a unit of the sixth decimal, for loads written out to six decimals.
constexpr double kTight = 1e-12;
constexpr double kSixDecimals = 5e-7;

// Starts from the default design with only the method switched. The change is a plain function
// pointer, so a lambda passed here cannot capture anything.
InputTexts codeTexts(void (*change)(InputTexts&) = nullptr) {
    InputTexts texts;
    texts.method.method = CalculationMethod::pue7;
    if (change != nullptr) change(texts);
    return texts;
}

// Runs the whole calculation, catalogue included, so the texts must pass every check; their
// decimals need a comma, the separator set in kExampleCatalogues.
CalculationTrace traceOf(const InputTexts& texts) {
    NullSink sink;
    CalculationTrace trace;
    runCalculation(texts, sink, kExampleCatalogues, trace);
    return trace;
}

// The LoadCase value serves as the index, so the order of the enumeration must match the order of
// the cases in the row. The reference points into the row, so the trace that owns it has to
// outlive its use.
const LoadCaseLoads& caseOf(const RowTrace& row, LoadCase loadCase) {
    return row.cases[static_cast<std::size_t>(loadCase)].loads;
}

// The interpolations an engineer checks by hand, and the end values outside
// the nodes.
TEST(Pue7Method, TablesInterpolateBetweenTheirNodes) {
    // Between nodes the reading is linear: K_l is 1.2 at 50 m and 1.1 at 100 m, so 75 m gives
    // 1.15. Outside the nodes the end value holds and nothing is extrapolated. K_i and K_d are 1
    // up to and including 25 m whatever the diameter, and C_x steps from 1.2 to 1.1 at exactly 20
    // mm.
    const struct {
        const char* what;
        double value, expected;
    } cases[] = {
        {"alpha_w(500)", codeWindNonUniformity(500).value, 0.71},
        {"alpha_w(450)", codeWindNonUniformity(450).value, 0.735},
        {"alpha_w(125)", codeWindNonUniformity(125).value, 1.0},
        {"alpha_w(1500), beyond the last node", codeWindNonUniformity(1500).value, 0.70},
        {"K_l(75)", codeSpanFactor(75).value, 1.15},
        {"K_l(200)", codeSpanFactor(200).value, 1.025},
        {"K_l(20), below the first node", codeSpanFactor(20).value, 1.2},
        {"K_l(400), beyond the last node", codeSpanFactor(400).value, 1.0},
        {"K_w(17.5, A)", codeHeightWindFactor(17.5, TerrainKind::open)->value, 1.125},
        {"K_w(30, B)", codeHeightWindFactor(30, TerrainKind::obstaclesBelowPoles)->value, 0.975},
        {"K_w(-3, C)", codeHeightWindFactor(-3, TerrainKind::obstaclesAbovePoles)->value, 0.40},
        {"K_w(125, C)", codeHeightWindFactor(125, TerrainKind::obstaclesAbovePoles)->value, 1.40},
        {"K_i(27.5)", codeIceHeightFactor(27.5).value, 1.2},
        {"K_i(25), at the limit", codeIceHeightFactor(25).value, 1.0},
        {"K_i(120), beyond the last node", codeIceHeightFactor(120).value, 2.0},
        {"K_d(15) above 25 m", codeIceDiameterFactor(30, 15).value, 0.95},
        {"K_d(5) above 25 m, below the first node", codeIceDiameterFactor(30, 5).value, 1.0},
        {"K_d(90) above 25 m, beyond the last node", codeIceDiameterFactor(30, 90).value, 0.6},
        {"K_d(40) at 25 m", codeIceDiameterFactor(25, 40).value, 1.0},
        {"K_d(40) just above 25 m", codeIceDiameterFactor(25.001, 40).value, 0.75},
        {"C_x of 19.9 mm", codeDragCoefficient(19.9), 1.2},
        {"C_x of 20 mm", codeDragCoefficient(20), 1.1},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.value, c.expected, kTight) << c.what;
    // The result is optional because an unlisted terrain has no factor, which callers must test
    // before dereferencing.
    EXPECT_FALSE(codeHeightWindFactor(20, TerrainKind::unlisted));
}

TEST(Pue7Method, ReadingsNameTheNodesAndTheClause) {
    const TableReading between = codeWindNonUniformity(450);
    EXPECT_EQ(between.lower.key, 400);
    EXPECT_EQ(between.upper.key, 500);
    EXPECT_EQ(between.clause, "2.5.52, табл. 2.5.5");
    // On a node both neighbours are that same node, so code that interpolates from them must not
    // divide by the difference of their keys.
    const TableReading onNode = codeSpanFactor(100);
    EXPECT_EQ(onNode.value, 1.1);
    EXPECT_EQ(onNode.lower.key, 100);
    EXPECT_EQ(onNode.upper.key, 100);
    // Up to 25 m the factor is set by rule, so the reading is marked as not coming from the table.
    EXPECT_FALSE(codeIceHeightFactor(20).fromTable);
}

TEST(Pue7Method, WindPressureUnderIceHasTheFloorOfTheVoltageClass) {
    // The pressure under ice is a quarter of the full one, raised to a floor that depends on the
    // class: 500 Pa gives 125 Pa, lifted to 200 up to 20 kV and to 160 for 330 to 750 kV. At 1500
    // Pa the quarter, 375, is above both floors. For 35 to 220 kV no floor shows, even at 400 Pa.
    const struct {
        double windPressure;
        VoltageClass voltageClass;
        double expected;
    } cases[] = {
        {500, VoltageClass::from35To220kV, 125},  {500, VoltageClass::upTo20kV, 200},
        {500, VoltageClass::from330To750kV, 160}, {400, VoltageClass::from35To220kV, 100},
        {1500, VoltageClass::upTo20kV, 375},      {1500, VoltageClass::from330To750kV, 375},
        {0, VoltageClass::from35To220kV, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codeIcingWindPressure(c.windPressure, c.voltageClass), c.expected)
            << c.windPressure << " Pa, class " << static_cast<int>(c.voltageClass);
}

TEST(Pue7Method, LoadFactorsByVoltageCirclesAndIcingRegion) {
    const struct {
        const char* what;
        VoltageClass voltageClass;
        bool multiCircuit;
        int icingRegion;
        double windReliability, iceReliability, iceLoadFactor;
    } cases[] = {
        {"35-220 kV, region II", VoltageClass::from35To220kV, false, 2, 1.0, 1.0, 1.3},
        {"up to 20 kV, region III", VoltageClass::upTo20kV, false, 3, 1.0, 1.0, 1.6},
        {"330-750 kV, region I", VoltageClass::from330To750kV, false, 1, 1.1, 1.3, 1.3},
        {"double-circuit 20 kV, region VII", VoltageClass::upTo20kV, true, 7, 1.1, 1.3, 1.6},
    };
    for (const auto& c : cases) {
        MethodInputs inputs;
        inputs.voltageClass = c.voltageClass;
        inputs.multiCircuit = c.multiCircuit;
        // Two different values, so that swapping the wind and ice factors would be noticed.
        inputs.windRegionalFactor = 1.2;
        inputs.iceRegionalFactor = 1.4;
        const LoadFactors f = codeLoadFactors(inputs, c.icingRegion);
        EXPECT_EQ(f.windReliability, c.windReliability) << c.what;
        EXPECT_EQ(f.iceReliability, c.iceReliability) << c.what;
        EXPECT_EQ(f.iceLoadFactor, c.iceLoadFactor) << c.what;
        EXPECT_EQ(f.windLoadFactor, 1.1) << c.what;
        EXPECT_EQ(f.iceConditions, 0.5) << c.what;
        EXPECT_EQ(f.windRegional, 1.2) << c.what;
        EXPECT_EQ(f.iceRegional, 1.4) << c.what;
    }
}

// The default design on the 10 mm example row, in icing and wind region II
// below 25 m, worked by hand from the tables.
TEST(Pue7Method, WorkedLoadsOfTheDefaultDesign) {
    const CalculationTrace trace = traceOf(codeTexts());
    EXPECT_EQ(trace.climate.method, CalculationMethod::pue7);
    EXPECT_EQ(trace.climate.windPressure, 500);
    EXPECT_EQ(trace.climate.icingWindPressure, 125);
    EXPECT_NEAR(trace.climate.windNonUniformity, 0.71, kTight);
    EXPECT_EQ(trace.climate.icingWindNonUniformity, 1.0);
    // Stops the test here when there are no rows, because front() of an empty container is
    // undefined.
    ASSERT_FALSE(trace.rows.empty());
    const RowTrace& row = trace.rows.front();
    EXPECT_EQ(row.loads.iceWall, 15);
    EXPECT_EQ(row.loads.coefficients.dragCoefficient, 1.2);
    EXPECT_EQ(row.loads.coefficients.iceDiameterFactor, 1.0);
    EXPECT_NEAR(row.loads.normativeIceWeight, 10.390818, kSixDecimals);
    // The design ice weight is the normative one times the ice load factor 1.3 and the conditions
    // factor 0.5: 10.390818 * 0.65 = 6.754032. The reliability and regional factors are 1 here.
    EXPECT_NEAR(row.loads.iceWeight, 6.754032, kSixDecimals);
    // On the bare cable: 0.71 * 1.2 * 1.0 * 1.2 * 500 Pa * 10 mm = 5.112, and the wind load factor
    // 1.1 makes it 5.6232.
    EXPECT_NEAR(row.loads.normativeBareWindLoad, 5.112, kSixDecimals);
    EXPECT_NEAR(row.loads.bareWindLoad, 5.6232, kSixDecimals);
    // Under ice: 1.0 * 1.2 * 1.0 * 1.2 * 125 Pa * 40 mm, and its design value.
    EXPECT_NEAR(row.loads.normativeWindLoad, 7.2, kSixDecimals);
    EXPECT_NEAR(row.loads.windLoad, 7.92, kSixDecimals);

    // The cable's own weight enters the normative and the design load unchanged; only the ice and
    // wind parts are factored.
    const double own = row.loads.ownWeight;
    const LoadCaseLoads& both = caseOf(row, LoadCase::maxWindAndIce);
    EXPECT_EQ(both.temperature, -5);
    EXPECT_NEAR(both.verticalLoad, own + 6.754032, kSixDecimals);
    EXPECT_NEAR(both.normativeVerticalLoad, own + 10.390818, kSixDecimals);
    EXPECT_EQ(both.horizontalLoad, row.loads.windLoad);
    EXPECT_EQ(both.normativeHorizontalLoad, row.loads.normativeWindLoad);
    // Without ice the wind acts on the bare 10 mm cable at full pressure, so this case takes the
    // bare wind load and not the one under ice.
    const LoadCaseLoads& wind = caseOf(row, LoadCase::windOnly);
    EXPECT_EQ(wind.verticalLoad, own);
    EXPECT_EQ(wind.horizontalLoad, row.loads.bareWindLoad);
    EXPECT_EQ(wind.normativeHorizontalLoad, row.loads.normativeBareWindLoad);
    const LoadCaseLoads& ice = caseOf(row, LoadCase::iceOnly);
    EXPECT_EQ(ice.verticalLoad, both.verticalLoad);
    EXPECT_EQ(ice.horizontalLoad, 0);
}

TEST(Pue7Method, VoltageClassSetsThePressureUnderIce) {
    // Both calls use the same wind region, 500 Pa, so only the class changes the result: the floor
    // of 200 Pa against the plain quarter of 125 Pa.
    EXPECT_EQ(traceOf(codeTexts([](InputTexts& t) {
                  t.method.voltageClass = VoltageClass::upTo20kV;
              })).climate.icingWindPressure,
              200);
    EXPECT_EQ(traceOf(codeTexts()).climate.icingWindPressure, 125);
}

// Wind region VII on a 9.6 mm cable: the full pressure on the bare cable,
// 0.7 * 1.2 * 1.0 * 1.2 * 1500 Pa * 9.6 mm before the factors.
TEST(Pue7Method, WindOnlyTakesTheFullPressureOnTheBareCable) {
    const DesignRequest request = parseDesignRequest(codeTexts([](InputTexts& t) {
                                                         t.windRegion = "7";
                                                         t.icingRegion = "1";
                                                     }),
                                                     ".");
    // The row is built here and passed to loadCaseLoads directly, because the example catalogue
    // has 10 mm in every slot.
    CatalogueRow row = exampleRow();
    row.diameter = 9.6;
    const auto cases = loadCaseLoads(row, deriveClimateCoefficients(request),
                                     computeInstallationState(request.span, request.installationSag, row));
    const LoadCaseLoads& wind = cases[static_cast<std::size_t>(LoadCase::windOnly)];
    EXPECT_NEAR(wind.normativeHorizontalLoad, 14.5152, kSixDecimals);
    EXPECT_NEAR(wind.horizontalLoad, 14.5152 * 1.1, kSixDecimals);
}

TEST(Pue7Method, CaseTemperaturesAreTheInputs) {
    const CalculationTrace trace = traceOf(codeTexts([](InputTexts& t) {
        t.method.iceWindTemperature = -10;
        t.method.highestTemperature = 40;
        t.method.lowestTemperature = -45;
    }));
    const RowTrace& row = trace.rows.front();
    // One input, the temperature under ice and wind, serves three cases, wind without ice among
    // them. plus50 and minus50 take the highest and lowest input, 40 and -45 here, whatever their
    // names say; only plus5 stays fixed at 5.
    const std::pair<LoadCase, double> cases[] = {
        {LoadCase::maxWindAndIce, -10}, {LoadCase::plus5, 5},     {LoadCase::plus50, 40},
        {LoadCase::minus50, -45},       {LoadCase::iceOnly, -10}, {LoadCase::windOnly, -10},
    };
    for (const auto& [loadCase, temperature] : cases)
        EXPECT_EQ(caseOf(row, loadCase).temperature, temperature) << static_cast<int>(loadCase);
}

// Above 25 m the ice wall grows with K_i and shrinks with K_d of the row's
// diameter; at 25 m both are 1, a step the code itself makes.
TEST(Pue7Method, IceWallAboveTwentyFiveMetres) {
    // A 30 m span sagging 10 %: 3 m, which lowers the height by 2 m.
    const auto wallAt = [](const char* height, double reducedHeight) {
        InputTexts texts = codeTexts();
        texts.span = "30";
        texts.sagPercent = "10";
        texts.suspensionHeight = height;
        const CalculationTrace trace = traceOf(texts);
        // Compared exactly because 25 m is a step: a height even slightly above it would take its
        // factor from the table, and the first wall below would no longer be 15 mm.
        EXPECT_EQ(trace.request.reducedHeight, reducedHeight);
        return trace.rows.front().loads.iceWall;
    };
    EXPECT_EQ(wallAt("27", 25), 15);
    // K_d stays 1.0 for the 10 mm cable, so only K_i acts: 1.2 * 15 is 18 mm, and at 40 m 1.5 * 15
    // is 22.5 mm.
    EXPECT_NEAR(wallAt("29,5", 27.5), 1.2 * 1.0 * 15, kTight);
    EXPECT_NEAR(wallAt("42", 40), 1.5 * 1.0 * 15, kTight);
}

TEST(Pue7Method, TheTraceRecordsTheNodes) {
    const CalculationTrace trace = traceOf(codeTexts([](InputTexts& t) { t.span = "75"; }));
    EXPECT_EQ(trace.climateSteps.spanFactor.source, CoefficientSource::interpolated);
    EXPECT_EQ(trace.climateSteps.spanFactor.key, 75);
    const CodeStep& span = trace.climateSteps.code.spanFactor;
    // The nodes are optional, so they are asserted before being dereferenced below.
    ASSERT_TRUE(span.lowerNode && span.upperNode);
    EXPECT_EQ(span.lowerNode->key, 50);
    EXPECT_EQ(span.upperNode->key, 100);
    EXPECT_EQ(span.clause, "2.5.52");
    EXPECT_EQ(trace.climateSteps.icingWindPressure.source, CoefficientSource::share);
    // The floor is recorded only when it decides the result. Here the quarter, 125 Pa, stands;
    // with the lower voltage class the 200 Pa floor takes over and appears in the step.
    EXPECT_FALSE(trace.climateSteps.code.icingWindPressure.floor);
    EXPECT_EQ(traceOf(codeTexts([](InputTexts& t) {
                  t.method.voltageClass = VoltageClass::upTo20kV;
              })).climateSteps.code.icingWindPressure.floor,
              200);
    // A 75 m span sags 0.75 m, which puts the reduced height at 14.5 m, below the 25 m from which
    // the table applies.
    EXPECT_EQ(trace.climateSteps.iceHeightFactor.source, CoefficientSource::byRule);
    // The key is the cable diameter in millimetres by which the drag coefficient was chosen.
    EXPECT_EQ(trace.rows.front().coefficientSteps.dragCoefficient.key, 10);
}

// Under the catalogue's method the new fields copy the old ones, and every
// load is its normative value.
TEST(Pue7Method, CatalogueMethodHasNoFactors) {
    // Plain default texts select the catalogue's method, so older requests that set no method keep
    // their results.
    const CalculationTrace trace = traceOf(InputTexts{});
    EXPECT_EQ(trace.climate.icingWindNonUniformity, trace.climate.windNonUniformity);
    EXPECT_EQ(trace.climate.icedDragCoefficient, trace.climate.dragCoefficient);
    for (const LoadCaseTrace& c : trace.rows.front().cases) {
        EXPECT_EQ(c.loads.normativeVerticalLoad, c.loads.verticalLoad);
        EXPECT_EQ(c.loads.normativeHorizontalLoad, c.loads.horizontalLoad);
    }
}

// Refused in this order, before the catalogue is read (the folder here has
// none); the limits themselves are accepted; the catalogue's method never
// looks at them.
TEST(Pue7Method, InputsOutOfRangeAreRefusedInOrder) {
    const CalculationOptions noCatalogue{",", "/nonexistent-folder"};
    // Rows with two faults fix the order of the checks: wind factor before ice factor, and ice
    // factor before the temperature under ice and wind. That temperature must be one of three
    // listed values, so -7 is refused although it lies between -5 and -10.
    const struct {
        const char* what;
        void (*change)(MethodInputs&);
        const char* message;
    } cases[] = {
        {"gamma wind 1.31 and ice 2", [](MethodInputs& m) { m.windRegionalFactor = 1.31, m.iceRegionalFactor = 2; },
         "γp по ветру должен быть от 1 до 1,3"},
        {"gamma wind 0.99", [](MethodInputs& m) { m.windRegionalFactor = 0.99; },
         "γp по ветру должен быть от 1 до 1,3"},
        {"gamma ice 1.51 and -20 °C", [](MethodInputs& m) { m.iceRegionalFactor = 1.51, m.iceWindTemperature = -20; },
         "γp по гололёду должен быть от 1 до 1,5"},
        {"-7 °C", [](MethodInputs& m) { m.iceWindTemperature = -7; },
         "Температура при гололёде и ветре должна быть -5, -10 или -15 °C"},
        {"highest 19.9", [](MethodInputs& m) { m.highestTemperature = 19.9; },
         "Наибольшая температура должна быть от +20 до +60 °C"},
        {"highest 61", [](MethodInputs& m) { m.highestTemperature = 61; },
         "Наибольшая температура должна быть от +20 до +60 °C"},
        {"lowest -71", [](MethodInputs& m) { m.lowestTemperature = -71; },
         "Наименьшая температура должна быть от -70 до -5 °C"},
        {"lowest -4", [](MethodInputs& m) { m.lowestTemperature = -4; },
         "Наименьшая температура должна быть от -70 до -5 °C"},
    };
    for (const auto& c : cases) {
        InputTexts texts = codeTexts();
        c.change(texts.method);
        NullSink sink;
        EXPECT_EQ(errorOf([&] { runCalculation(texts, sink, noCatalogue); }), c.message) << c.what;
        texts.method.method = CalculationMethod::catalogue;
        // checkMethodInputs is called directly because a full run with this folder would end with
        // the catalogue's error even when the inputs are accepted.
        EXPECT_EQ(errorOf([&] { checkMethodInputs(texts.method, ","); }), "(no error)") << c.what;
    }
    // The first two rows sit on the bounds, lowest and highest factor included; the third lies
    // inside them and completes the three permitted temperatures under ice and wind.
    const struct {
        double wind, ice, iceWind, highest, lowest;
    } limits[] = {{1, 1, -5, 20, -70}, {1.3, 1.5, -10, 60, -5}, {1.15, 1.2, -15, 35, -40}};
    for (const auto& l : limits) {
        MethodInputs inputs;
        inputs.method = CalculationMethod::pue7;
        inputs.windRegionalFactor = l.wind;
        inputs.iceRegionalFactor = l.ice;
        inputs.iceWindTemperature = l.iceWind;
        inputs.highestTemperature = l.highest;
        inputs.lowestTemperature = l.lowest;
        EXPECT_EQ(errorOf([&] { checkMethodInputs(inputs, ","); }), "(no error)") << l.wind;
    }
    // The limit quoted in the message is written with the separator passed in: "1.3" here, where
    // the table above expects "1,3".
    MethodInputs dotted;
    dotted.method = CalculationMethod::pue7;
    dotted.windRegionalFactor = 2;
    EXPECT_EQ(errorOf([&] { checkMethodInputs(dotted, "."); }), "γp по ветру должен быть от 1 до 1.3");
}

}  // namespace
