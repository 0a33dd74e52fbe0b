/*
 * Compares two design records field by field, reads a file back as raw bytes and fills a folder
 * with catalogues that a test may edit. The comparison goes through sameBits for its doubles, so a
 * design that was saved and read again must match to the last bit. Its checks are EXPECTs: one
 * call reports every field that differs and the test goes on. The helpers share no state; the
 * catalogues have to be copied before a test calculates from that folder.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "design/DesignRecord.h"
#include "engine/CableType.h"

namespace cablesel::testing {

// Bit for bit, so that 0 and -0 differ.
inline bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Two empty values are equal, an empty and a set one are not. The !a stands before the
// dereference, which would be undefined on an empty optional.
inline bool sameBits(const std::optional<double>& a, const std::optional<double>& b) {
    return a.has_value() == b.has_value() && (!a || sameBits(*a, *b));
}

// Every field of the two records, doubles bit for bit.
inline void expectSameDesign(const DesignRecord& a, const DesignRecord& b) {
    // The fields are listed by hand here: a new one has to be added, or the tests will not notice
    // its loss. Failures point into this function, so a caller that loops should name its case
    // with SCOPED_TRACE.
    const InputTexts& x = a.inputs;
    const InputTexts& y = b.inputs;
    EXPECT_EQ(x.span, y.span);
    EXPECT_EQ(x.sagPercent, y.sagPercent);
    EXPECT_EQ(x.windRegion, y.windRegion);
    EXPECT_EQ(x.icingRegion, y.icingRegion);
    EXPECT_EQ(x.cableType, y.cableType);
    EXPECT_EQ(x.fibreCount, y.fibreCount);
    EXPECT_EQ(x.terrain, y.terrain);
    EXPECT_EQ(x.suspensionHeight, y.suspensionHeight);
    const MethodInputs& m = x.method;
    const MethodInputs& n = y.method;
    EXPECT_EQ(m.method, n.method);
    EXPECT_EQ(m.voltageClass, n.voltageClass);
    EXPECT_EQ(m.multiCircuit, n.multiCircuit);
    EXPECT_TRUE(sameBits(m.windRegionalFactor, n.windRegionalFactor));
    EXPECT_TRUE(sameBits(m.iceRegionalFactor, n.iceRegionalFactor));
    EXPECT_TRUE(sameBits(m.iceWindTemperature, n.iceWindTemperature));
    EXPECT_TRUE(sameBits(m.highestTemperature, n.highestTemperature));
    EXPECT_TRUE(sameBits(m.lowestTemperature, n.lowestTemperature));
    EXPECT_EQ(a.decimalSeparator, b.decimalSeparator);

    const StringingParameters& s = a.analysis.stringing;
    const StringingParameters& t = b.analysis.stringing;
    EXPECT_TRUE(sameBits(s.temperatureFrom, t.temperatureFrom));
    EXPECT_TRUE(sameBits(s.temperatureTo, t.temperatureTo));
    EXPECT_TRUE(sameBits(s.temperatureStep, t.temperatureStep));
    EXPECT_EQ(s.returns, t.returns);
    EXPECT_TRUE(sameBits(s.rating, t.rating));
    const SagWindowOptions& w = a.analysis.sagWindow;
    const SagWindowOptions& v = b.analysis.sagWindow;
    EXPECT_TRUE(sameBits(w.clearance, v.clearance));
    EXPECT_TRUE(sameBits(w.groundRise, v.groundRise));
    EXPECT_TRUE(sameBits(w.sagFrom, v.sagFrom));
    EXPECT_TRUE(sameBits(w.sagTo, v.sagTo));

    // Goes through the table of member pointers, so a field added to that table is compared
    // without a change here.
    for (const TitleBlockField& field : kTitleBlockFields)
        EXPECT_EQ(a.titleBlock.*field.text, b.titleBlock.*field.text);

    EXPECT_EQ(a.programVersion, b.programVersion);
    EXPECT_EQ(a.catalogue.fileName, b.catalogue.fileName);
    EXPECT_EQ(a.catalogue.sha256, b.catalogue.sha256);
    // kResultFields runs parallel to the values, so the same index gives the name to print.
    for (std::size_t i = 0; i < a.results.values.size(); ++i)
        EXPECT_TRUE(sameBits(a.results.values[i], b.results.values[i])) << resultFieldName(kResultFields[i]);
    EXPECT_TRUE(sameBits(a.results.rating, b.results.rating));
    EXPECT_EQ(a.results.verdict, b.results.verdict);
    EXPECT_EQ(a.results.noCableFits, b.results.noCableFits);
}

inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // The empty braces make the end-of-stream iterator. A file that cannot be opened gives an
    // empty string, not an error.
    return {std::istreambuf_iterator<char>(file), {}};
}

// The shipped catalogues copied into the folder, to be changed by a test.
inline void copyShippedCatalogues(const std::filesystem::path& folder) {
    // copy_file throws if the target exists, so the folder must not hold these files yet and no
    // two cable types may name the same one.
    for (const CableTypeDefinition& type : kCableTypes)
        std::filesystem::copy_file(std::filesystem::path(CABLESEL_SHIPPED_DATA_DIR) / type.catalogue.fileName,
                                   folder / type.catalogue.fileName);
}

}  // namespace cablesel::testing
