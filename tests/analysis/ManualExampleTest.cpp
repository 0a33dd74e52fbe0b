// The manual's worked example, read from the manual itself and calculated by
// the engine: its catalogue row, loads, installation state, the six load
// cases, the long-term load, the design tension and the tension at the
// supports agree with the engine to the digits the manual writes.
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/RowEvaluation.h"
#include "engine/CableSelection.h"
#include "engine/CalculationTrace.h"
#include "engine/ClimateCoefficients.h"
#include "engine/DesignRequest.h"
#include "engine/InputTexts.h"
#include "tests/support/NullSink.h"

namespace cablesel {
namespace {

// A number as the manual writes it: decimal comma, "−" for minus; with half
// a unit of its last written digit, the accuracy the manual claims.
struct WrittenNumber {
    double value = 0;
    double accuracy = 0;
};

WrittenNumber readNumber(std::string text) {
    const std::string minus = "\u2212";
    // The minus sign takes several bytes, so its whole length is cut off, not one character.
    if (text.rfind(minus, 0) == 0) text = "-" + text.substr(minus.size());
    for (char& c : text)
        if (c == ',') c = '.';
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    // stod stops at the first character it cannot use; the comparison catches a unit or a stray
    // sign left after the number.
    EXPECT_EQ(used, text.size()) << "not a number: " << text;
    const std::size_t point = text.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    // Half a unit of the last digit: "12,35" has 2 decimals and gives 0.005, a whole number gives
    // 0.5. The tiny factor lets a value lying exactly on the limit pass despite binary rounding.
    return {value, 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9)};
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    // A blank cell becomes an empty string and keeps its place in the row.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The section's Markdown table rows, their cells trimmed; separator rows left out.
std::vector<std::vector<std::string>> tableRows(const std::string& section) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(section);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind('|', 0) != 0 || line.find("---") != std::string::npos) continue;
        std::vector<std::string> cells;
        // Without the first bar the row does not begin with an empty cell, and getline adds none
        // after the closing bar: "| a | b |" gives two cells. SetUp() tells the tables apart by
        // this count.
        std::istringstream parts(line.substr(1));
        for (std::string cell; std::getline(parts, cell, '|');) cells.push_back(trimmed(cell));
        rows.push_back(cells);
    }
    return rows;
}

std::string workedExample() {
    std::ifstream file(CABLESEL_MANUAL_SOURCE);
    EXPECT_TRUE(file) << CABLESEL_MANUAL_SOURCE;
    std::stringstream text;
    text << file.rdbuf();
    const std::string manual = text.str();
    const std::size_t start = manual.find("\n## Рабочий пример");
    EXPECT_NE(start, std::string::npos) << "the manual has no worked example";
    // EXPECT_NE does not stop the function, and substr would throw for a start of npos.
    if (start == std::string::npos) return {};
    // The search begins one past the section's own heading, and "### " headings do not end the
    // section. If no further heading follows, the length is still larger than the rest of the
    // text, so substr runs to its end.
    return manual.substr(start, manual.find("\n## ", start + 1) - start);
}

class ManualExample : public ::testing::Test {
protected:
    // Sorts the rows by their width: two cells are a named value, five a load case, and other
    // widths are passed over. The header rows are recognised by the words "значение" and "режим",
    // so renaming those columns in the manual would send the headers to the number reader.
    void SetUp() override {
        for (const auto& row : tableRows(workedExample())) {
            if (row.size() == 2 && row[1] != "значение") named_[row[0]] = readNumber(row[1]);
            if (row.size() == 5 && row[0] != "режим") cases_.push_back(row);
        }
    }
    WrittenNumber named(const std::string& name) {
        const auto found = named_.find(name);
        EXPECT_NE(found, named_.end()) << "the example names no \"" << name << "\"";
        // A missing name has already failed the test; the zero lets the remaining checks run
        // instead of reading past the map's end.
        return found == named_.end() ? WrittenNumber{} : found->second;
    }

    std::map<std::string, WrittenNumber> named_;
    std::vector<std::vector<std::string>> cases_;
};

// A macro, so that a failure is reported at the line that uses it. It calls named() and so works
// only inside the fixture's tests.
#define EXPECT_AS_WRITTEN(name, computed)                                                  \
    do {                                                                                   \
        const WrittenNumber written = named(name);                                         \
        EXPECT_NEAR(computed, written.value, written.accuracy) << "the manual's " << name; \
    } while (false)

TEST_F(ManualExample, AgreesWithTheEngineOnTheWindowsDefaultInputs) {
    // The row is filled from the manual, not from a catalogue file, so the example does not depend
    // on the shipped data.
    CatalogueRow row;
    row.massPerKm = named("погонная масса, кг/км").value;
    row.diameter = named("диаметр, мм").value;
    row.elasticModulus = named("модуль упругости, кН/мм²").value;
    row.crossSection = named("площадь сечения, мм²").value;
    row.thermalExpansion = named("коэффициент температурного расширения, 1/°C").value;
    row.maxPermissibleLoad = named("максимально допустимая растягивающая нагрузка, кН").value;

    const DesignRequest request = parseDesignRequest(InputTexts{}, ".");
    const ClimateCoefficients climate = deriveClimateCoefficients(request);
    testing::NullSink sink;
    CalculationResult result;
    RowTrace trace;
    // Fills both the result and the trace that the checks below read; the returned tension is
    // needed for the design tension.
    const double maxTension = evaluateRow(row, request, climate, sink, result, &trace);

    EXPECT_AS_WRITTEN("собственный вес w, Н/м", trace.loads.ownWeight);
    EXPECT_AS_WRITTEN("расчётная стенка гололёда c, мм", trace.loads.iceWall);
    EXPECT_AS_WRITTEN("диаметр с гололёдом D, м", trace.loads.icedDiameter);
    EXPECT_AS_WRITTEN("вес гололёда g, Н/м", trace.loads.iceWeight);
    EXPECT_AS_WRITTEN("ветровая нагрузка p, Н/м", trace.loads.windLoad);
    EXPECT_AS_WRITTEN("монтажное тяжение H₀, Н", trace.installation.installationTension);
    EXPECT_AS_WRITTEN("длина кабеля в пролёте S₀, м", trace.installation.installedLength);
    EXPECT_AS_WRITTEN("длина без натяжения S_u, м", trace.installation.unstressedLength);

    // Has to stop the test: the loop indexes the trace by the manual's rows.
    ASSERT_EQ(cases_.size(), trace.cases.size()) << "one row per load case, in the engine's order";
    for (std::size_t i = 0; i < cases_.size(); ++i) {
        const LoadCaseTrace& computed = trace.cases[i];
        const std::vector<std::string>& writtenRow = cases_[i];
        SCOPED_TRACE("load case " + writtenRow[0]);
        // The first cell must count 1, 2, 3 and so on, which ties each written row to the engine's
        // case at the same place.
        EXPECT_EQ(readNumber(writtenRow[0]).value, static_cast<double>(i + 1));
        // Pairs a column of the manual's table with the computed number; column 0 is the case
        // number checked above.
        for (const auto& [column, value] :
             {std::pair{1, computed.loads.temperature}, std::pair{2, computed.loads.runningLoad},
              std::pair{3, computed.answer.sag}, std::pair{4, computed.answer.tension}}) {
            const WrittenNumber written = readNumber(writtenRow[static_cast<std::size_t>(column)]);
            EXPECT_NEAR(value, written.value, written.accuracy) << "column " << column;
        }
    }

    // The first case is the manual's "режим 1", the one its tension at the supports is given for.
    const LoadCaseTrace& design = trace.cases.front();
    EXPECT_AS_WRITTEN("длительно допустимая растягивающая нагрузка T_дл, кН", result.value(ResultField::longTermLoad));
    EXPECT_AS_WRITTEN("расчётное натяжение T_р при k = 0,95, кН",
                      designTensionOf(selectionLayout(request.cableType), maxTension));
    EXPECT_AS_WRITTEN("натяжение у опор в режиме 1 T_оп, кН",
                      supportTensionOf(design.answer.tension, design.loads.runningLoad, request.span));
}

}  // namespace
}  // namespace cablesel
