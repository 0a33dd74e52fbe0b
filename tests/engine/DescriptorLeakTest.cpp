#include <string>

#include <gtest/gtest.h>

#include "engine/Calculation.h"
#include "tests/support/CatalogueFolder.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/RecordingSink.h"

using namespace cablesel;
using namespace cablesel::testing;

namespace {

// A designer may press "Рассчитать" thousands of times in a session, many of
// them failing: no failure may leave a catalogue file open.
TEST(DescriptorLeak, FailingCalculationsLeaveNoFileOpen) {
    CatalogueFolder folder;
    std::string zv1;
    for (int line = 1; line <= 50; ++line)
        zv1 += std::to_string(line) + " 1 10 10 100 20 1e-6 " + std::to_string(line) + "\n";
    folder.write("zv1.txt", zv1);                                // complete
    folder.write("zv2.txt", "3 1 10 10 100 20 1e-6 1,5\n");      // invalid value
    folder.write("qr2.txt", "3 1 2 3 10 4 10 100 20 1e-6 5\n");  // incomplete

    struct Case {
        const char* type;
        const char* span;
        const char* error;
    };
    const Case cases[] = {
        {"QR-1", "50", "File not found"},
        {"ZV-2", "50", "Invalid numeric input"},
        {"QR-2", "50", "Каталог \"qr2.txt\" неполон: нужно строк не менее 24, прочитано 1"},
        {"ZV-1", "1e150", "Floating point overflow"},  // a fault of the search
    };
    CalculationOptions options;
    options.catalogueDirectory = folder.path();
    RecordingSink sink;
    const int openBefore = openDescriptorCount();
    for (int round = 0; round < 250; ++round) {
        for (const Case& c : cases) {
            InputTexts texts;
            texts.cableType = c.type;
            texts.span = c.span;
            ASSERT_EQ(errorOf([&] { runCalculation(texts, sink, options); }), c.error);
        }
    }
    EXPECT_EQ(openDescriptorCount(), openBefore);
}

}  // namespace
