/*
 * Checks computeRoute, which cuts a pole list into sections at the anchors, reduces each section
 * to one ruling span, chooses a cable for it and carries the sags back to the single spans. The
 * yardstick is the single-span code: runCalculation, computeRatingTable and computeStringingTable
 * run on matching texts, and the expectSame helpers compare their output with the section's for
 * exact equality. Where a test works out a figure by its own formula, it allows a small tolerance
 * instead. The later tests cover what is gathered over the route, namely the governing rating,
 * failing spans and sections without a cable, then faults and the step-by-step workings of each
 * section.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/Route.h"
#include "analysis/SpanProfile.h"
#include "tests/support/AnalysisDesigns.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/RecordingSink.h"

using namespace cablesel;
using cablesel::testing::errorOf;
using cablesel::testing::kExampleCatalogues;
using cablesel::testing::kLaterRowFault;
using cablesel::testing::kShippedCatalogues;
using cablesel::testing::RecordingSink;
using cablesel::testing::shippedDesigns;
using cablesel::testing::textsWith;

namespace {

// The macro must be a string literal, since the path is joined to it by literal concatenation.
// Tests below count on this list having eight poles, with sections meeting at indices 3 and 5, and
// on the pole at index 4 having its own required clearance.
const std::filesystem::path kLine = CABLESEL_TEST_DATA_DIR "/route/line-utf8-semicolon.csv";

// The sag fields in LoadCase order.
constexpr ResultField kSagFields[] = {ResultField::maxSag,     ResultField::plus5Sag,   ResultField::plus50Sag,
                                      ResultField::minus50Sag, ResultField::iceOnlySag, ResultField::windOnlySag};

// The other parameters keep their defaults, so a route built with this differs from one built with
// {} only in the clearance asked of poles that give none.
RouteParameters clearanceOf(double metres) {
    RouteParameters parameters;
    parameters.clearance = metres;
    return parameters;
}

// Equality is exact, so both sides must have gone through the same arithmetic. Comparing
// rowsEvaluated also shows that both searches stopped after the same number of catalogue rows, not
// merely at the same rating.
void expectSameCalculation(const CalculationResult& a, const CalculationResult& b) {
    EXPECT_EQ(a.values, b.values);
    EXPECT_EQ(a.rating, b.rating);
    EXPECT_EQ(a.verdict, b.verdict);
    EXPECT_EQ(a.noCableFits, b.noCableFits);
    EXPECT_EQ(a.rowsEvaluated, b.rowsEvaluated);
}

// The size check is an ASSERT because the loop indexes b by the size of a. A failed ASSERT leaves
// only this helper; the calling test goes on.
void expectSameRatings(const RatingTable& a, const RatingTable& b) {
    EXPECT_EQ(a.verdict, b.verdict);
    EXPECT_EQ(a.calculationError, b.calculationError);
    ASSERT_EQ(a.rows.size(), b.rows.size());
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        const RatingRow& x = a.rows[i];
        const RatingRow& y = b.rows[i];
        // Pointers to members let one loop compare the double fields. A figure added to RatingRow
        // is not compared until it is listed here.
        const double RatingRow::*figures[] = {&RatingRow::rating,
                                              &RatingRow::maxPermissibleLoad,
                                              &RatingRow::diameter,
                                              &RatingRow::massPerKm,
                                              &RatingRow::maxTension,
                                              &RatingRow::designTension,
                                              &RatingRow::utilisationPercent,
                                              &RatingRow::supportTension,
                                              &RatingRow::supportUtilisationPercent,
                                              &RatingRow::longTermLoad,
                                              &RatingRow::plus5Tension,
                                              &RatingRow::longTermUtilisationPercent,
                                              &RatingRow::largestSag,
                                              &RatingRow::largestVerticalSag};
        for (const auto figure : figures) EXPECT_EQ(x.*figure, y.*figure) << "row " << i;
        EXPECT_EQ(x.slot, y.slot);
        EXPECT_EQ(x.status, y.status);
        EXPECT_EQ(x.error, y.error);
    }
}

// Slot and rating show that both tables are for the same cable; the rows are then matched by
// index, so their temperatures must come in the same order too.
void expectSameStringing(const StringingTable& a, const StringingTable& b) {
    EXPECT_EQ(a.slot, b.slot);
    EXPECT_EQ(a.rating, b.rating);
    EXPECT_EQ(a.returns, b.returns);
    ASSERT_EQ(a.rows.size(), b.rows.size());
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
        EXPECT_EQ(a.rows[i].temperature, b.rows[i].temperature);
        EXPECT_EQ(a.rows[i].sag, b.rows[i].sag);
        EXPECT_EQ(a.rows[i].tension, b.rows[i].tension);
        EXPECT_EQ(a.rows[i].supportTension, b.rows[i].supportTension);
        EXPECT_EQ(a.rows[i].waveReturnTime, b.rows[i].waveReturnTime);
    }
}

// The slot must be present, as the iterator is dereferenced without a check against end(). The
// reference points into the table, which has to outlive it.
const RatingRow& rowOfSlot(const RatingTable& table, int slot) {
    return *std::find_if(table.rows.begin(), table.rows.end(), [&](const RatingRow& r) { return r.slot == slot; });
}

TEST(Route, OneSpanIsTheSingleSpanCalculation) {
    for (const auto& c : shippedDesigns()) {
        SCOPED_TRACE(c.what);
        // Both poles get the design's suspension height, so the section's height is the same
        // whichever pole it is taken from. A span is written at the pole it starts from, which is
        // why the last pole leaves that field empty.
        const PoleList poles = parsePoleList("pole;span;height\nA;" + c.texts.span + ";" + c.texts.suspensionHeight +
                                             "\nB;;" + c.texts.suspensionHeight + "\n");
        const Route route = computeRoute(poles, c.texts, kShippedCatalogues, {});
        ASSERT_EQ(route.sections.size(), 1u);
        const RouteSection& section = route.sections.front();
        // This has to be an ASSERT: the lines below dereference the results, which a failed
        // section does not have. The message reads the error only when the assertion fails, and
        // then there is one.
        ASSERT_FALSE(section.error) << *section.error;

        RecordingSink sink;
        const CalculationResult calculation = runCalculation(c.texts, sink, kShippedCatalogues);
        expectSameCalculation(*section.choice.result, calculation);
        // With one span the ruling span and the largest span are the same length, so the two
        // choices must agree with the one calculation.
        expectSameCalculation(*section.largestSpanChoice.result, calculation);
        expectSameRatings(*section.ratings, computeRatingTable(c.texts, kShippedCatalogues));
        // Where nothing fits, the table of the row the calculation shows.
        StringingParameters stringing;
        if (calculation.noCableFits) stringing.rating = calculation.rating;
        expectSameStringing(section.stringing->table, computeStringingTable(c.texts, kShippedCatalogues, stringing));

        ASSERT_EQ(section.spans.size(), 1u);
        const RouteSpan& span = section.spans.front();
        // One index runs through loadCases, sags and kSagFields, so the loop checks the order of
        // the load cases as well as the figures.
        for (std::size_t i = 0; i < std::size(kSagFields); ++i) {
            EXPECT_EQ(section.loadCases[i].sagField, kSagFields[i]);
            EXPECT_EQ(span.sags[i], calculation.value(kSagFields[i]));
        }
        // The largest vertical sag is taken from the rating table, in the row of the slot the
        // section was evaluated at.
        EXPECT_EQ(span.largestVerticalSag, rowOfSlot(*section.ratings, *section.evaluatedSlot).largestVerticalSag);
        // spanSags is indexed by stringing row, then by span, so with a single span each row holds
        // one value, the table's own sag.
        for (std::size_t row = 0; row < section.stringing->table.rows.size(); ++row)
            EXPECT_EQ(section.stringing->spanSags[row], std::vector<double>{section.stringing->table.rows[row].sag});
    }
}

TEST(Route, EqualSpansRuleThemselves) {
    // In doubles √(3 × 52.9³ / (3 × 52.9)) comes out as 52.900000000000006.
    for (const double span : {52.9, 47.3, 0.1, 123.45}) {
        // For n equal spans n·s³ / (n·s) is s², whose root is s. The comparison is exact because a
        // last-digit error would carry into the section's calculation and break the exact match
        // below.
        for (const std::size_t count : {1u, 3u, 7u})
            EXPECT_EQ(rulingSpanOf(std::vector<double>(count, span)), span) << span << " × " << count;
    }
    // The list has decimal commas, while the texts compared with it below use a point; both must
    // be read as 52.9. The 15 m poles have to agree with the default suspension height of
    // InputTexts, which that calculation leaves alone.
    const PoleList poles = parsePoleList("pole;span;height\nA;52,9;15\nB;52,9;15\nC;52,9;15\nD;;15\n");
    const Route route = computeRoute(poles, InputTexts{}, kShippedCatalogues, {});
    ASSERT_EQ(route.sections.size(), 1u);
    const RouteSection& section = route.sections.front();
    EXPECT_EQ(section.rulingSpan, 52.9);
    RecordingSink sink;
    expectSameCalculation(*section.choice.result,
                          runCalculation(textsWith([](InputTexts& t) { t.span = "52.9"; }), sink, kShippedCatalogues));
    // Each span is as long as the ruling span, so the scale factor is (52.9 / 52.9)² = 1 and the
    // sags must come through unchanged to the last digit.
    for (const RouteSpan& span : section.spans)
        for (std::size_t i = 0; i < std::size(kSagFields); ++i)
            EXPECT_EQ(span.sags[i], section.choice.result->value(kSagFields[i]));
}

// The ruling span lies above the mean: 40 and 60 give about 52.9 against a mean of 50.
TEST(Route, RulingSpanOfUnequalSpans) {
    // √((40³ + 60³) / (40 + 60)) = √2800; the longer spans weigh more.
    EXPECT_NEAR(rulingSpanOf({40, 60}), std::sqrt(2800.0), 1e-12);
    // Exact equality is fair here, since adding two doubles gives the same sum in either order.
    EXPECT_EQ(rulingSpanOf({40, 60}), rulingSpanOf({60, 40}));
    // Three spans of 30 and one of 120 give about 92.8, far above their mean of 52.5: one long
    // span dominates the cubes.
    EXPECT_NEAR(rulingSpanOf({30, 30, 30, 120}), std::sqrt((3 * 27000.0 + 1728000) / 210), 1e-12);
}

// An anchor pole ends one section and begins the next, and a section takes the height of its
// tallest pole, so poles of 10, 12 and 11 m give 12 at the end of this test.
TEST(Route, SectionsRunBetweenAnchors) {
    const Route route = computeRoute(readPoleList(kLine), InputTexts{}, kShippedCatalogues, {});
    // Pole indices start at zero and the boundary pole is in both neighbours: 3 closes the first
    // section and opens the second. Poles 0 to 3 therefore enclose three spans.
    const struct {
        std::size_t firstPole, lastPole;
        std::vector<double> spans;
        double height;
    } expected[] = {{0, 3, {45.5, 52, 48}, 13}, {3, 5, {60, 75.2}, 13}, {5, 7, {40, 47.3}, 10}};
    ASSERT_EQ(route.sections.size(), std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        SCOPED_TRACE("section " + std::to_string(k));
        const RouteSection& section = route.sections[k];
        const auto& e = expected[k];
        EXPECT_EQ(section.firstPole, e.firstPole);
        EXPECT_EQ(section.lastPole, e.lastPole);
        EXPECT_EQ(section.spanCount(), e.spans.size());
        EXPECT_EQ(section.suspensionHeight, e.height);
        EXPECT_EQ(section.largestSpan, *std::max_element(e.spans.begin(), e.spans.end()));
        // The ruling span is worked out again from the expected lengths. For 60 and 75.2 the cubes
        // add up to about 641259, which over 135.2 is about 4743, and its root is about 68.9.
        double cubes = 0;
        double lengths = 0;
        for (const double span : e.spans) {
            cubes += span * span * span;
            lengths += span;
        }
        EXPECT_NEAR(section.rulingSpan, std::sqrt(cubes / lengths), 1e-12);
        ASSERT_EQ(section.spans.size(), e.spans.size());
        for (std::size_t i = 0; i < e.spans.size(); ++i) {
            // Spans are in pole order and each runs to the next pole, so fromPole + 1 is the far
            // end. Later tests rely on this to find both poles.
            EXPECT_EQ(section.spans[i].fromPole, e.firstPole + i);
            EXPECT_EQ(section.spans[i].length, e.spans[i]);
        }
    }
    // The section at 68.9 m takes the 5 kN cable; its 75.2 m span alone
    // would take 6 kN.
    EXPECT_EQ(route.sections[1].choice.result->rating, 5);
    EXPECT_EQ(route.sections[1].largestSpanChoice.result->rating, 6);

    // Without anchors between them, the ends make one section.
    PoleList plain = parsePoleList("pole;span;height\nA;50;10\nB;60;12\nC;;11\n");
    // The end poles lose their anchor marks here, so the section can only be closed by the ends of
    // the list itself.
    plain.poles.front().anchor = plain.poles.back().anchor = false;
    const Route one = computeRoute(plain, InputTexts{}, kShippedCatalogues, {});
    ASSERT_EQ(one.sections.size(), 1u);
    EXPECT_EQ(one.sections.front().lastPole, 2u);
    EXPECT_EQ(one.sections.front().suspensionHeight, 12);
}

TEST(Route, SpansScaleFromTheRulingSpan) {
    const Route route = computeRoute(readPoleList(kLine), InputTexts{}, kShippedCatalogues, clearanceOf(7));
    for (const RouteSection& section : route.sections) {
        SCOPED_TRACE("section from pole " + std::to_string(section.firstPole));
        const CalculationResult& ruling = *section.choice.result;
        for (std::size_t k = 0; k < section.spans.size(); ++k) {
            const RouteSpan& span = section.spans[k];
            const double square = std::pow(span.length / section.rulingSpan, 2);
            // The tolerance is relative, 1e-12 of the sag, because the test's own pow may round
            // differently from the route's arithmetic.
            for (std::size_t i = 0; i < std::size(kSagFields); ++i)
                EXPECT_NEAR(span.sags[i], ruling.value(kSagFields[i]) * square, 1e-12 * span.sags[i]);
            EXPECT_GT(span.largestVerticalSag, 0);
            // Wind pushes the cable sideways, so the vertical part of a sag can at most equal the
            // whole sag of its load case.
            EXPECT_LE(span.largestVerticalSag, *std::max_element(span.sags.begin(), span.sags.end()));
            const Pole& from = route.poles.poles[span.fromPole];
            const Pole& to = route.poles.poles[span.fromPole + 1];
            // The lower of the two poles counts, and the ground rise is the one given at the pole
            // the span starts from.
            EXPECT_NEAR(span.clearance, std::min(from.height, to.height) - from.groundRise - span.largestVerticalSag,
                        1e-12);
            // The pole's clearance, else the route's.
            EXPECT_EQ(span.requiredClearance, from.clearance ? *from.clearance : 7.0);
            // A clearance equal to the required one passes. Dereferencing is sound here because
            // the route's 7 m stands in wherever a pole gives no value.
            EXPECT_EQ(span.passes, span.clearance >= *span.requiredClearance);

            const SectionStringing& stringing = *section.stringing;
            // The stringing sags scale by the same square as the load cases. The size check comes
            // first because the loop indexes spanSags by the rows of the table.
            ASSERT_EQ(stringing.spanSags.size(), stringing.table.rows.size());
            for (std::size_t row = 0; row < stringing.table.rows.size(); ++row)
                EXPECT_NEAR(stringing.spanSags[row][k], stringing.table.rows[row].sag * square,
                            1e-12 * stringing.spanSags[row][k]);
        }
    }
    // 75.2 m over ground 5 m up, 6 m required: about 0.28 m left.
    EXPECT_EQ(route.failingSpans, std::vector<std::size_t>{4});
    EXPECT_NEAR(route.sections[1].spans[1].clearance, 0.2756, 1e-4);

    // Without the route's clearance only the pole's is checked.
    const Route unchecked = computeRoute(readPoleList(kLine), InputTexts{}, kShippedCatalogues, {});
    // Failing spans are numbered over the whole route, not within a section: the second span of
    // the section starting at pole 3 is 3 + 1 = 4.
    EXPECT_EQ(unchecked.failingSpans, std::vector<std::size_t>{4});
    EXPECT_FALSE(unchecked.sections[0].spans[0].requiredClearance);
    // An unchecked span has passes false and yet is not among the failing spans. A false passes
    // means a failure only where requiredClearance is set.
    EXPECT_FALSE(unchecked.sections[0].spans[0].passes);
}

// The profile the route window draws: the gap between the cable's lowest
// point and the ground's highest is the span's clearance.
TEST(Route, ClearanceIsTheGapUnderTheDrawnCurve) {
    const Route route = computeRoute(readPoleList(kLine), InputTexts{}, kShippedCatalogues, clearanceOf(7));
    // The points must not be empty, since the iterator found is dereferenced at once.
    const auto lowestOf = [](const std::vector<ProfilePoint>& points) {
        return std::min_element(points.begin(), points.end(),
                                [](const auto& a, const auto& b) { return a.height < b.height; })
            ->height;
    };
    const auto highestOf = [](const std::vector<ProfilePoint>& points) {
        return std::max_element(points.begin(), points.end(),
                                [](const auto& a, const auto& b) { return a.height < b.height; })
            ->height;
    };
    for (const RouteSection& section : route.sections)
        for (const RouteSpan& span : section.spans) {
            SCOPED_TRACE("span from pole " + std::to_string(span.fromPole));
            const Pole& from = route.poles.poles[span.fromPole];
            const Pole& to = route.poles.poles[span.fromPole + 1];
            // The curves have to contain the very lowest cable point and the very highest ground
            // point: a sample slightly beside either would miss the 1e-12 tolerance.
            const double gap = lowestOf(cableCurve(span.length, from.height, to.height, span.largestVerticalSag, 2)) -
                               highestOf(groundCurve(span.length, from.groundRise, 2));
            EXPECT_NEAR(gap, span.clearance, 1e-12);
        }
}

// The governing rating is the largest rating chosen in any section, so one cable of that rating
// serves the whole route. Two pairs of regions are tried so that the result does not hang on one
// climate.
TEST(Route, GoverningRatingIsTheStrongestSectionRating) {
    for (const char* region : {"2", "7"}) {
        SCOPED_TRACE(std::string("regions ") + region);
        const InputTexts texts = textsWith([&](InputTexts& t) { t.windRegion = t.icingRegion = region; });
        const Route route = computeRoute(readPoleList(kLine), texts, kShippedCatalogues, {});
        ASSERT_TRUE(route.governing);
        EXPECT_TRUE(route.sectionsWithoutCable.empty());
        double strongest = 0;
        for (const RouteSection& section : route.sections)
            strongest = std::max(strongest, section.choice.result->rating);
        EXPECT_EQ(route.governing->rating, strongest);
        // Sections may tie for the strongest rating. The test therefore checks that the section
        // named has that rating and that the slot is its own, not which of the tied sections was
        // named.
        const RouteSection& governing = route.sections[route.governing->section];
        EXPECT_EQ(governing.choice.result->rating, strongest);
        EXPECT_EQ(route.governing->slot, *governing.evaluatedSlot);
    }
}

// The mark in the anchor column cuts the list at C, giving one section of two 40 m spans and one
// of 300 m. The first has a cable, yet the route as a whole gets no governing rating.
TEST(Route, NoGoverningRatingWhereASectionHasNoCable) {
    // 300 m in the harshest regions: nothing carries it; 40 m is carried.
    const PoleList poles = parsePoleList("pole;span;height;anchor\nA;40;15;\nB;40;15;\nC;300;15;да\nD;;15;\n");
    const Route route = computeRoute(poles, textsWith([](InputTexts& t) { t.windRegion = t.icingRegion = "7"; }),
                                     kShippedCatalogues, clearanceOf(7));
    ASSERT_EQ(route.sections.size(), 2u);
    EXPECT_TRUE(route.sections[0].hasCable());
    const RouteSection& tooLong = route.sections[1];
    EXPECT_FALSE(tooLong.hasCable());
    // Finding no cable is an outcome, not a fault: the result is present with its verdict, and
    // error stays empty. Code that looks only at error would miss this case, so hasCable is the
    // test to use.
    EXPECT_EQ(tooLong.choice.result->verdict, kCannotSelectVerdict);
    EXPECT_FALSE(tooLong.error);
    // Its span is still reported, from the row the calculation shows.
    EXPECT_EQ(rowOfSlot(*tooLong.ratings, *tooLong.evaluatedSlot).rating, tooLong.choice.result->rating);
    // The only span is the ruling span, so its sag is the calculation's own figure with no
    // scaling.
    EXPECT_EQ(tooLong.spans.front().sags[0], tooLong.choice.result->value(ResultField::maxSag));
    EXPECT_FALSE(route.governing);
    EXPECT_EQ(route.sectionsWithoutCable, std::vector<std::size_t>{1});
    // Index 2 is the span from C to D, the third of the route. It is checked against the clearance
    // although its section has no cable.
    EXPECT_EQ(route.failingSpans, std::vector<std::size_t>{2});
}

// A section's fault is stored in that section, and its neighbours are still calculated. Two kinds
// are tried: one that stops a section before any row is evaluated, and one met during the search
// through the rows.
TEST(Route, AFaultStaysInItsSection) {
    // A 200 m pole puts the second section above the wind tables.
    const PoleList towers = parsePoleList("pole;span;height;anchor\nA;50;15;\nB;50;15;да\nC;50;200;\nD;;15;\n");
    const Route tall = computeRoute(towers, InputTexts{}, kShippedCatalogues, clearanceOf(7));
    ASSERT_EQ(tall.sections.size(), 2u);
    EXPECT_FALSE(tall.sections[0].error);
    EXPECT_EQ(tall.sections[0].spans.size(), 1u);
    // This section runs B, C, D and takes its height from the 200 m pole. The limit is on the
    // height, not on the cable, so the choices for the ruling span and for the largest span fail
    // alike.
    const RouteSection& failed = tall.sections[1];
    const char* limit = "Приведённая высота подвеса должна быть не больше 150 м";
    EXPECT_EQ(failed.error, limit);
    EXPECT_EQ(failed.choice.error, limit);
    EXPECT_EQ(failed.largestSpanChoice.error, limit);
    EXPECT_FALSE(failed.ratings);
    EXPECT_TRUE(failed.spans.empty());
    EXPECT_FALSE(failed.stringing);
    EXPECT_EQ(tall.sectionsWithoutCable, std::vector<std::size_t>{1});
    // A section with a fault counts as one without a cable, so the route has no governing rating
    // even though the first section has a choice.
    EXPECT_FALSE(tall.governing);

    // The search of the longer section reaches a slot of zeros; the first
    // row carries the shorter one.
    const PoleList poles = parsePoleList("pole;span;height;anchor\nA;20;15;\nB;50;15;да\nC;;15;\n");
    const Route faulty = computeRoute(poles, InputTexts{}, kLaterRowFault, {});
    EXPECT_TRUE(faulty.sections[0].hasCable());
    const RouteSection& search = faulty.sections[1];
    EXPECT_EQ(search.error, "Invalid floating point operation");
    EXPECT_EQ(search.choice.error, "Invalid floating point operation");
    // Unlike the height fault above, this one leaves a rating table behind, and the table carries
    // the error itself. The spans stay empty, as there is no finished choice to scale from.
    EXPECT_EQ(search.ratings->calculationError, "Invalid floating point operation");
    EXPECT_TRUE(search.spans.empty());
    EXPECT_EQ(faulty.sectionsWithoutCable, std::vector<std::size_t>{1});
}

// What a calculation note prints for each section: the same search as the
// route's, step by step, at the section's ruling span and height.
TEST(Route, EachSectionIsWorkedThroughAsItsChoiceWasMade) {
    const Route route = computeRoute(readPoleList(kLine), InputTexts{}, kShippedCatalogues, clearanceOf(6));
    // The workings are computed anew from the route's sections, so the texts and options must be
    // those the route was computed with, or the two would not agree.
    const std::vector<SectionWorking> workings = workThroughSections(route, InputTexts{}, kShippedCatalogues);
    ASSERT_EQ(workings.size(), route.sections.size());
    for (std::size_t k = 0; k < route.sections.size(); ++k) {
        SCOPED_TRACE("section " + std::to_string(k + 1));
        const RouteSection& section = route.sections[k];
        const SectionWorking& working = workings[k];
        // The result is dereferenced below, so a missing one ends the test, with the section's
        // error, if it has one, as the message.
        ASSERT_TRUE(working.result) << working.error.value_or("");
        expectSameCalculation(*working.result, *section.choice.result);
        EXPECT_EQ(working.trace.request.span, section.rulingSpan);
        EXPECT_EQ(working.trace.request.suspensionHeight, section.suspensionHeight);
        // The trace holds one entry for each row the search evaluated, and the last entry is the
        // row the section settled on.
        EXPECT_EQ(working.trace.rows.size(), static_cast<std::size_t>(section.choice.result->rowsEvaluated));
        EXPECT_EQ(working.trace.rows.back().slot, *section.evaluatedSlot);
    }

    // One span: the window's own calculation, trace and all.
    const InputTexts texts = textsWith([](InputTexts& t) {
        // The typed span must equal the 120 m of the list below, because the window's calculation
        // reads it from the texts while the route reads it from the poles.
        t.span = "120";
        t.windRegion = "7";
    });
    const Route single =
        computeRoute(parsePoleList("pole;span;height\nA;120;15\nB;;15\n"), texts, kShippedCatalogues, {});
    CalculationTrace trace;
    RecordingSink sink;
    runCalculation(texts, sink, kShippedCatalogues, trace);
    const SectionWorking working = workThroughSections(single, texts, kShippedCatalogues).front();
    ASSERT_EQ(working.trace.rows.size(), trace.rows.size());
    for (std::size_t i = 0; i < trace.rows.size(); ++i) {
        EXPECT_EQ(working.trace.rows[i].designTension, trace.rows[i].designTension);
        EXPECT_EQ(working.trace.rows[i].decision, trace.rows[i].decision);
    }
    EXPECT_EQ(working.trace.climate.windPressure, trace.climate.windPressure);

    // A section that failed says why, as the route does.
    const Route tall = computeRoute(parsePoleList("pole;span;height;anchor\nA;50;15;\nB;50;15;да\nC;50;200;\nD;;15;\n"),
                                    InputTexts{}, kShippedCatalogues, {});
    // The workings keep an entry for a failed section too, so their indices match those of
    // route.sections.
    const std::vector<SectionWorking> tallWorkings = workThroughSections(tall, InputTexts{}, kShippedCatalogues);
    EXPECT_TRUE(tallWorkings[0].result);
    EXPECT_FALSE(tallWorkings[1].result);
    EXPECT_EQ(tallWorkings[1].error, "Приведённая высота подвеса должна быть не больше 150 м");
}

// These faults concern the texts, options or parameters shared by every section, or the pole list
// as a whole. They are thrown from computeRoute, so no route comes back, unlike a fault that
// belongs to one section.
TEST(Route, FaultsOfTheWholeRouteComeFirst) {
    const PoleList poles = parsePoleList("pole;span;height\nA;50;10\nB;;10\n");
    // Dropping B leaves A with a span of 50 but no pole at its far end, so there is no span to
    // calculate.
    PoleList onePole = poles;
    onePole.poles.pop_back();
    RouteParameters noStep;
    noStep.stringing.temperatureStep = 0;
    // Each case is a full set of arguments with one thing wrong, so the message can come only from
    // that one.
    const struct {
        const char* what;
        PoleList poles;
        InputTexts texts;
        CalculationOptions options;
        RouteParameters parameters;
        const char* error;
    } cases[] = {
        {"clearance 0", poles, InputTexts{}, kShippedCatalogues, clearanceOf(0),
         "Требуемый габарит до земли должен быть больше 0 м"},
        {"stringing step 0", poles, InputTexts{}, kShippedCatalogues, noStep, "Шаг температуры должен быть больше 0"},
        {"one pole",
         onePole,
         InputTexts{},
         kShippedCatalogues,
         {},
         "В списке опор меньше двух опор: нужен хотя бы один пролёт"},
        {"malformed sag",
         poles,
         textsWith([](InputTexts& t) { t.sagPercent = "1%"; }),
         kShippedCatalogues,
         {},
         "'1%' is not a valid floating point value"},
        {"145 fibres",
         poles,
         textsWith([](InputTexts& t) { t.fibreCount = "145"; }),
         kShippedCatalogues,
         {},
         "Число волокон должно быть не больше 144"},
        {"no catalogue of the type",
         poles,
         textsWith([](InputTexts& t) { t.cableType = "ZV-2"; }),
         kExampleCatalogues,
         {},
         "File not found"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf([&] { computeRoute(c.poles, c.texts, c.options, c.parameters); }), c.error) << c.what;

    // The texts' span and height are not read: the poles give them.
    const InputTexts noGeometry = textsWith([](InputTexts& t) { t.span = t.suspensionHeight = "?"; });
    // A question mark is no more a number than the 1% above, so getting a section back shows that
    // neither field was parsed.
    EXPECT_EQ(computeRoute(poles, noGeometry, kShippedCatalogues, {}).sections.size(), 1u);
}

}  // namespace
