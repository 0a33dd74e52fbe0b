// The method of the calculation in design files: a design by the code's
// method keeps it, and every file of the catalogue's method stays as it was.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "design/DesignFile.h"
#include "design/DesignFileError.h"
#include "design/DesignFormat.h"
#include "design/DesignSnapshot.h"
#include "tests/design/DesignTestSupport.h"
#include "tests/support/CatalogueFolder.h"
#include "tests/support/ErrorOf.h"

using namespace cablesel;
using cablesel::testing::CatalogueFolder;
using cablesel::testing::expectSameDesign;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

// Binds the shared helper to DesignFileError, so the refusal tests below compare the text of that
// error type.
std::string errorOf(auto&& call) { return cablesel::testing::errorOf<DesignFileError>(call); }

// Sets the method positionally. In the saved JSON the values come out as name "pue7", voltageClass
// "750", multiCircuit true, factors 1.15 and 1.3, and temperatures -10, 45 and -55. The expected
// object in the first test repeats them, so a change here must be made there too.
InputTexts codeMethodInputs() {
    InputTexts texts;
    texts.span = "120";
    texts.method = {CalculationMethod::pue7, VoltageClass::from330To750kV, true, 1.15, 1.3, -10, 45, -55};
    return texts;
}

class MethodDesignFileTest : public ::testing::Test {
protected:
    // Truncates the file, so each call replaces the previous document whole. The stream is a
    // temporary, closed at the end of the statement, so the text is on disk before the next read.
    void write(const Json& document) { std::ofstream(design_, std::ios::trunc) << document.dump(2); }

    CatalogueFolder folder_;
    // Initialised from folder_, so it must stay declared after it: members are initialised in
    // order of declaration.
    fs::path design_ = folder_.path() / "design.cablesel";
};

TEST_F(MethodDesignFileTest, TheCodeMethodAndItsInputsAreSavedAndOpened) {
    const DesignRecord saved = recordDesign(codeMethodInputs(), {}, {".", CABLESEL_SHIPPED_DATA_DIR});
    writeDesignFile(design_, saved);
    const DesignRecord opened = readDesignFile(design_);
    expectSameDesign(opened, saved);
    EXPECT_EQ(opened.inputs.method, codeMethodInputs().method);

    // The text is checked as well as the round trip, since a writer and reader that agreed on a
    // wrong key or version would still pass the comparison above.
    const Json document = Json::parse(designFileText(saved));
    EXPECT_EQ(document["formatVersion"], 2);
    EXPECT_EQ(document["method"], Json::parse(R"({"name":"pue7","voltageClass":"750","multiCircuit":true,
        "windRegionalFactor":1.15,"iceRegionalFactor":1.3,"iceWindTemperature":-10.0,"highestTemperature":45.0,
        "lowestTemperature":-55.0})"));

    // The stored results are those of the code's method, not the catalogue's.
    InputTexts catalogue = codeMethodInputs();
    // Only the method is reset and the span stays 120, so a difference in the results can come
    // from nothing else.
    catalogue.method = {};
    const DesignRecord byCatalogue = recordDesign(catalogue, {}, {".", CABLESEL_SHIPPED_DATA_DIR});
    EXPECT_NE(saved.results.values, byCatalogue.results.values);
}

// A design by the catalogue's method is written as before the methods
// existed: version 1, no method, readable by the programs before; a file of
// version 1 is the catalogue's method whatever else it holds.
TEST_F(MethodDesignFileTest, CatalogueDesignsStayAsTheyWere) {
    const DesignRecord saved = recordDesign(InputTexts{}, {}, {".", CABLESEL_SHIPPED_DATA_DIR});
    Json document = Json::parse(designFileText(saved));
    EXPECT_EQ(document["formatVersion"], 1);
    EXPECT_FALSE(document.contains("method"));

    // Puts a valid method object into a document whose formatVersion stays 1. The reader must go
    // by the version and ignore the key, not merely cope with its absence.
    document["method"] =
        Json::parse(designFileText(recordDesign(codeMethodInputs(), {}, {".", CABLESEL_SHIPPED_DATA_DIR})))["method"];
    write(document);
    EXPECT_EQ(readDesignFile(design_).inputs.method.method, CalculationMethod::catalogue);
}

TEST_F(MethodDesignFileTest, ABrokenMethodIsRefused) {
    const Json good =
        Json::parse(designFileText(recordDesign(codeMethodInputs(), {}, {".", CABLESEL_SHIPPED_DATA_DIR})));
    const std::string damaged = "Файл \"design.cablesel\" повреждён: ";
    // An empty value removes the key at the pointer; any other value replaces it. This keeps a
    // missing key apart from one of the wrong type, which have different messages.
    const struct {
        const char* pointer;
        std::optional<Json> value;
        std::string message;
    } cases[] = {
        {"/method", {}, damaged + "нет значения \"method\""},
        {"/method", 5, damaged + "значение \"method\" должно быть объектом JSON"},
        {"/method/name", "pue9", damaged + "значение \"method.name\" должно быть одним из: catalogue, pue7"},
        {"/method/voltageClass", 220, damaged + "значение \"method.voltageClass\" должно быть текстом в кавычках"},
        {"/method/voltageClass", "110",
         damaged + "значение \"method.voltageClass\" должно быть одним из: 20, 220, 750"},
        {"/method/multiCircuit", "да", damaged + "значение \"method.multiCircuit\" должно быть true или false"},
        {"/method/lowestTemperature", {}, damaged + "нет значения \"method.lowestTemperature\""},
        {"/method/windRegionalFactor", "1,1", damaged + "значение \"method.windRegionalFactor\" должно быть числом"},
    };
    for (const auto& c : cases) {
        // Each case damages a fresh copy, so the faults don't add up and the message belongs to
        // one change.
        Json document = good;
        const Json::json_pointer pointer(c.pointer);
        // Erasing goes through the parent object: for "/method/lowestTemperature" the parent is
        // "/method" and the erased key is "lowestTemperature"; for "/method" the parent is the
        // document itself.
        if (c.value)
            document[pointer] = *c.value;
        else
            document[pointer.parent_pointer()].erase(pointer.back());
        write(document);
        EXPECT_EQ(errorOf([&] { readDesignFile(design_); }), c.message) << c.pointer;
    }
}

}  // namespace
