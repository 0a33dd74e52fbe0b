/*
 * Holds the sag window search to three independent measures: an exhaustive reference search, the
 * rating table computed with a sag typed in, and numbers worked by hand. One table of designs
 * feeds the first two. Each design also names the feature of the window it must still show, so a
 * case that has stopped reaching its edge fails instead of passing idly. The remaining tests give
 * the choice of a recommended sag hand-made windows, and give the parameter check ranges and
 * clearances that it must refuse.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SagWindowReference.h"
#include "analysis/RatingTable.h"
#include "analysis/SagWindow.h"
#include "tests/support/AnalysisDesigns.h"
#include "tests/support/ErrorOf.h"

using namespace cablesel;
using cablesel::testing::design;
using cablesel::testing::errorOf;
using cablesel::testing::kLaterRowFault;
using cablesel::testing::kShippedCatalogues;
using cablesel::testing::referenceSagWindow;
using cablesel::testing::withSagTyped;

namespace {

// Compared whole with the error of each row in the 152 m case, so the wording and the limit of 150
// m are both pinned.
constexpr const char* kHeightLimitText = "Приведённая высота подвеса должна быть не больше 150 м";

// The braces fill the struct by position, so the order here has to follow its field order. Left to
// the defaults, a case has level ground and a range of 0.1 to 10 %.
SagWindowParameters clearanceOf(double clearance, double groundRise = 0, double sagFrom = 0.1, double sagTo = 10) {
    return {clearance, groundRise, sagFrom, sagTo};
}

// What a case of the table is there to show.
enum class Shows {
    // Exactly one interval in each row, not merely in some.
    oneWindowPerRow,
    // At least one row has two separate intervals: a step in the reduced height lets a sag hold
    // again after a smaller one failed.
    twoWindowsInARow,
    // The window is narrower than 0.005 %, so it could be lost by a search that looked at the scan
    // points alone.
    windowBetweenScanPoints,
    // A row has a sag from which the tension holds and a sag up to which the clearance holds, yet
    // no sag where both do.
    checksThatNeverMeet,
    // The first row has no window, so the recommendation has to come from the second.
    weakestRowWithoutWindow,
    // Small sags leave the reduced height above 150 m and give an error, while larger ones still
    // give a window. For the 80 m span, 3.75 % is a sag of 3 m, and 152 − 3 × 2/3 is exactly 150
    // m.
    heightLimitAtSmallSags,
    // One row faults in the arithmetic and reports the fault in place of windows and bounds.
    faultyRow,
    // No row has a window, and so nothing may be recommended.
    noWindow,
};

// The table fills this by position, so a new member belongs at the end or in every entry.
struct Case {
    const char* what;
    InputTexts texts;
    CalculationOptions options;
    SagWindowParameters parameters;
    Shows shows;
};

// The table is built on the first call and lives until the program ends, so the reference stays
// valid and both tests that loop over it see the same cases.
const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"window defaults", InputTexts{}, kShippedCatalogues, clearanceOf(10), Shows::oneWindowPerRow},
        // The reduced height 27 - s × 2/3 falls below 25 m at 3 %, where the
        // ice thins and the sag with it.
        {"the ice height step reopens the window", design("100", "27", "3", "3", "ZV-1", "16"), kShippedCatalogues,
         clearanceOf(21.5), Shows::twoWindowsInARow},
        // The weakest row carries the design from 3.0033 %, and clears the
        // ground up to 3.0065 %.
        {"a window between two scan points", InputTexts{}, kShippedCatalogues, clearanceOf(11.213),
         Shows::windowBetweenScanPoints},
        // Height steps at 3.75 % and 7.5 %, a range off the hundredths.
        {"QR-2 above the obstacles on rising ground",
         design("200", "35", "4", "5", "QR-2", "100", "с препятствиями выше опор"), kShippedCatalogues,
         clearanceOf(14, 2, 0.123, 7.777), Shows::checksThatNeverMeet},
        {"QR-2 among low obstacles, two height steps",
         design("120", "22", "5", "4", "QR-2", "48", "с препятствиями ниже опор"), kShippedCatalogues,
         clearanceOf(12, 1.5), Shows::checksThatNeverMeet},
        // Above the tables below 3.75 %.
        {"ZV-2 on 152 m towers", design("80", "152", "2", "2", "ZV-2", "16"), kShippedCatalogues, clearanceOf(146),
         Shows::heightLimitAtSmallSags},
        {"a slot of zeros", InputTexts{}, kLaterRowFault, clearanceOf(10), Shows::faultyRow},
        {"clearance out of reach", InputTexts{}, kShippedCatalogues, clearanceOf(14.9), Shows::noWindow},
        {"nothing fits: 300 m in the harshest regions", design("300", "25", "7", "7", "QR-1", "16"), kShippedCatalogues,
         clearanceOf(8), Shows::noWindow},
        {"a range of two scan points", InputTexts{}, kShippedCatalogues, clearanceOf(10, 0, 2, 2.005),
         Shows::weakestRowWithoutWindow},
    };
    return table;
}

// Doubles are compared with EXPECT_EQ, not with a tolerance: the search has to land on the same
// bits as the reference. A failed ASSERT leaves this helper alone, not the test that called it;
// here it keeps the loops from indexing past the shorter list.
void expectSameRows(const SagWindow& actual, const SagWindow& expected) {
    ASSERT_EQ(actual.rows.size(), expected.rows.size());
    for (size_t i = 0; i < actual.rows.size(); ++i) {
        const SagWindowRow& a = actual.rows[i];
        const SagWindowRow& e = expected.rows[i];
        SCOPED_TRACE("slot " + std::to_string(e.slot));
        EXPECT_EQ(a.slot, e.slot);
        EXPECT_EQ(a.rating, e.rating);
        ASSERT_EQ(a.windows.size(), e.windows.size());
        for (size_t w = 0; w < a.windows.size(); ++w) {
            EXPECT_EQ(a.windows[w].from, e.windows[w].from);
            EXPECT_EQ(a.windows[w].to, e.windows[w].to);
        }
        EXPECT_EQ(a.tensionFrom, e.tensionFrom);
        EXPECT_EQ(a.clearanceTo, e.clearanceTo);
        EXPECT_EQ(a.error, e.error);
    }
    // Once both are known to be present or both absent, testing the expected one is enough to
    // dereference either.
    ASSERT_EQ(actual.recommended.has_value(), expected.recommended.has_value());
    if (!expected.recommended) return;
    EXPECT_EQ(actual.recommended->slot, expected.recommended->slot);
    EXPECT_EQ(actual.recommended->rating, expected.recommended->rating);
    EXPECT_EQ(actual.recommended->sagPercent, expected.recommended->sagPercent);
}

// Guards the table of cases rather than the search. A change in the catalogues or the load rules
// could move a design away from its edge, and the comparison with the reference would go on
// agreeing about a duller window.
void expectShows(const SagWindow& window, Shows shows) {
    // Gives false for a window without rows, so the cases that use it also fail if the rows
    // disappear.
    const auto anyRow = [&](auto holds) {
        for (const SagWindowRow& row : window.rows)
            if (holds(row)) return true;
        return false;
    };
    switch (shows) {
        case Shows::oneWindowPerRow:
            for (const SagWindowRow& row : window.rows) EXPECT_EQ(row.windows.size(), 1u) << row.slot;
            break;
        case Shows::twoWindowsInARow:
            EXPECT_TRUE(anyRow([](const SagWindowRow& r) { return r.windows.size() == 2; }));
            break;
        case Shows::windowBetweenScanPoints:
            EXPECT_TRUE(anyRow([](const SagWindowRow& r) {
                // The count is tested first because the index needs one interval. In the case
                // written for this the window runs from about 3.0033 to 3.0065 %, a width of
                // 0.0032.
                return r.windows.size() == 1 && r.windows[0].to - r.windows[0].from < 0.005;
            }));
            break;
        case Shows::checksThatNeverMeet:
            EXPECT_TRUE(
                anyRow([](const SagWindowRow& r) { return r.tensionFrom && r.clearanceTo && r.windows.empty(); }));
            break;
        case Shows::weakestRowWithoutWindow:
            // Rows run from the weakest cable up. The range 2 to 2.005 % lies below what the first
            // row needs for its tension, so the second is the one recommended.
            EXPECT_TRUE(window.rows.front().windows.empty());
            ASSERT_TRUE(window.recommended);
            EXPECT_EQ(window.recommended->slot, window.rows[1].slot);
            break;
        case Shows::heightLimitAtSmallSags:
            // The error describes part of the range and does not cancel the row: a recommendation
            // is still expected, from the sags where the height has come down to the tables.
            for (const SagWindowRow& row : window.rows) EXPECT_EQ(row.error, kHeightLimitText) << row.slot;
            EXPECT_TRUE(window.recommended);
            break;
        case Shows::faultyRow:
            EXPECT_TRUE(anyRow([](const SagWindowRow& r) {
                return r.error == "Invalid floating point operation" && r.windows.empty() && !r.tensionFrom &&
                       !r.clearanceTo;
            }));
            break;
        case Shows::noWindow:
            // Bounds may still be present here; what has to be empty is the list of windows.
            for (const SagWindowRow& row : window.rows) EXPECT_TRUE(row.windows.empty()) << row.slot;
            EXPECT_FALSE(window.recommended);
            break;
    }
}

// Runs the fast search and the slow reference on the same inputs, then asks whether the design
// still shows its feature.
TEST(SagWindow, FindsWhatCheckingEverySagFinds) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const SagWindow window = computeSagWindow(c.texts, c.options, c.parameters);
        expectSameRows(window, referenceSagWindow(c.texts, c.options, c.parameters));
        expectShows(window, c.shows);
        // The result carries the clearance and the ground rise it was computed for, so whoever
        // prints it needs no access to the parameters.
        EXPECT_EQ(window.clearance, c.parameters.clearance);
        EXPECT_EQ(window.groundRise, c.parameters.groundRise);
        for (const SagWindowRow& row : window.rows)
            for (const SagInterval& w : row.windows) {
                // Each window lies inside the requested range, ends included, and does not run
                // backwards; a single sag, with from equal to to, is allowed.
                EXPECT_LE(c.parameters.sagFrom, w.from);
                EXPECT_LE(w.from, w.to);
                EXPECT_LE(w.to, c.parameters.sagTo);
            }
    }
}

// The row of table A for the design with the sag typed in.
RatingRow ratingAt(const Case& c, int slot, double sagPercent) {
    // The table is a temporary that lives as long as the loop, which is why the row is returned by
    // value and not by reference.
    for (const RatingRow& row : computeRatingTable(withSagTyped(c.texts, sagPercent), c.options).rows)
        if (row.slot == slot) return row;
    // A slot missing from the table is an error of the test, so it stops here instead of handing
    // back a row of zeros.
    throw std::runtime_error("no slot " + std::to_string(slot));
}

// Takes the height from the request's text and subtracts the rise and the deepest vertical sag: on
// 35 m towers over ground rising 2 m, a sag of 19 m leaves 14 m. It repeats the clearance rule
// outside the search, so both would have to be wrong alike to agree.
double clearanceAt(const Case& c, const RatingRow& row) {
    return std::stod(c.texts.suspensionHeight) - c.parameters.groundRise - row.largestVerticalSag;
}

// The selected row counts too: the calculation gives it a status of its own in place of a plain
// pass. A failing or faulty row does not carry.
bool carries(const RatingRow& row) {
    return row.status == RatingStatus::passes || row.status == RatingStatus::selected;
}

// Repeats by hand what the window promises: type a sag into the request, compute the rating table,
// and look at the status and the clearance of the row.
TEST(SagWindow, ChecksAUserCanDoWithTheRatingTable) {
    for (const Case& c : cases()) {
        // Both skipped cases expect rows with an error, and the checks below need a status and a
        // sag that were really calculated.
        if (c.shows == Shows::faultyRow || c.shows == Shows::heightLimitAtSmallSags) continue;
        SCOPED_TRACE(c.what);
        const SagWindow window = computeSagWindow(c.texts, c.options, c.parameters);
        const double required = c.parameters.clearance;
        // The width to which the search narrows a change, so one such step beyond a bound the
        // check must already have turned.
        const double step = static_cast<double>(kSagBisectionWidth);
        for (const SagWindowRow& row : window.rows) {
            SCOPED_TRACE("slot " + std::to_string(row.slot));
            // Both checks change within the bisection step.
            if (row.tensionFrom) {
                EXPECT_TRUE(carries(ratingAt(c, row.slot, *row.tensionFrom)));
                // When the bound is the start of the range, the tension already holds there and no
                // change was bisected, so there is nothing to test below it.
                if (*row.tensionFrom > c.parameters.sagFrom) {
                    // Asks for a plain failure, not just for a row that does not carry: an error
                    // status here would also be wrong.
                    EXPECT_EQ(ratingAt(c, row.slot, *row.tensionFrom - step).status, RatingStatus::fails);
                }
            }
            if (row.clearanceTo) {
                EXPECT_GE(clearanceAt(c, ratingAt(c, row.slot, *row.clearanceTo)), required);
                // The mirror of the lower bound. A bound equal to the end of the range says
                // nothing about larger sags.
                if (*row.clearanceTo < c.parameters.sagTo) {
                    EXPECT_LT(clearanceAt(c, ratingAt(c, row.slot, *row.clearanceTo + step)), required);
                }
            }
            // Any sag of a window carries the design and clears the ground.
            for (const SagInterval& w : row.windows)
                for (const double sag : {w.from, (w.from + w.to) / 2, w.to}) {
                    // Both ends are probed as well as the middle, because an interval includes its
                    // ends.
                    const RatingRow rating = ratingAt(c, row.slot, sag);
                    EXPECT_TRUE(carries(rating)) << sag;
                    EXPECT_GE(clearanceAt(c, rating), required) << sag;
                }
        }
        if (window.recommended) {
            // Typed in separately because the recommended sag is usually a rounded hundredth and
            // need not be one of the three sags probed above.
            const RatingRow rating = ratingAt(c, window.recommended->slot, window.recommended->sagPercent);
            EXPECT_TRUE(carries(rating));
            EXPECT_GE(clearanceAt(c, rating), required);
        }
    }
}

// The window 1.2341 to 1.2561 has its middle at 1.2451; 1.25 is 0.0049 away and 1.24 is 0.0051, so
// 1.25 wins. Between 1.2301 and 1.2399 there is no hundredth, so the middle, 1.235, is kept
// unrounded.
TEST(SagWindow, RecommendedSag) {
    const struct {
        const char* what;
        SagInterval window;
        double sagPercent;
    } cases[] = {
        {"hundredths nearest the middle", {1.2341, 1.2561}, 1.25},
        {"the middle itself a hundredth", {1.2, 1.3}, 1.25},
        {"equally near: the smaller", {0.5, 0.51}, 0.5},
        {"no hundredth inside: the middle", {1.2301, 1.2399}, 1.235},
        {"one hundredth at an end", {2.0, 2.004}, 2.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(recommendedSagPercent(c.window), c.sagPercent) << c.what;

    // The order of rows outranks the width of their windows: slot 11 offers 0.5 to 9 but comes
    // later, so slot 6 is chosen. There 3 to 5 and 6 to 8 are equally wide, and the first gives 4
    // %.
    std::vector<SagWindowRow> rows(3);
    rows[0].slot = 1;  // no window
    rows[1].slot = 6;
    rows[1].rating = 4;
    rows[1].windows = {{1, 2}, {3, 5}, {6, 8}};  // the first of the two widest
    rows[2].slot = 11;
    rows[2].windows = {{0.5, 9}};
    const std::optional<RecommendedSag> recommended = recommendSag(rows);
    ASSERT_TRUE(recommended);
    EXPECT_EQ(recommended->slot, 6);
    EXPECT_EQ(recommended->rating, 4);
    EXPECT_EQ(recommended->sagPercent, 4);
    // Rows without a window give no recommendation at all, not one with a sag of 0.
    EXPECT_FALSE(recommendSag({rows[0]}));
}

// Each refusal is asked for twice, from the check alone and through the whole computation.
TEST(SagWindow, ParameterErrors) {
    const struct {
        const char* what;
        SagWindowParameters parameters;
        const char* error;
    } cases[] = {
        {"no clearance", clearanceOf(0), "Требуемый габарит до земли должен быть больше 0 м"},
        {"negative clearance", clearanceOf(-1), "Требуемый габарит до земли должен быть больше 0 м"},
        {"range from 0", clearanceOf(10, 0, 0, 10), "Начальная стрела провиса должна быть больше 0 %"},
        {"range reversed", clearanceOf(10, 0, 5, 2), "Начальная стрела провиса должна быть меньше конечной"},
        {"range of one sag", clearanceOf(10, 0, 5, 5), "Начальная стрела провиса должна быть меньше конечной"},
        {"range beyond 100 %", clearanceOf(10, 0, 5, 100.5), "Конечная стрела провиса должна быть не больше 100 %"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { checkSagWindowParameters(c.parameters); }), c.error) << c.what;
        // The span cannot be read as a number, so getting the parameter's error shows that the
        // parameters are checked before the request is parsed.
        InputTexts malformed;
        malformed.span = "abc";
        EXPECT_EQ(errorOf([&] { computeSagWindow(malformed, kShippedCatalogues, c.parameters); }), c.error) << c.what;
    }
    // The limits that are still accepted: ground that dips, a start just above 0 and an end of
    // exactly 100 %.
    EXPECT_EQ(errorOf([&] { checkSagWindowParameters(clearanceOf(10, -3, 0.01, 100)); }), "(no error)");
}

}  // namespace
