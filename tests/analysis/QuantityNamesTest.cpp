#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/CatalogueTable.h"
#include "engine/Quantities.h"
#include "engine/ResultField.h"

using namespace cablesel;
namespace q = cablesel::quantities;

namespace {

// The other spellings each quantity once had somewhere: none may come back
// into the program's texts, which name it as the quantity table does.
struct OtherSpelling {
    const Quantity& quantity;
    const char* text;
};

const OtherSpelling kOtherSpellings[] = {
    {q::supportTension, "На опорах"},
    {q::supportTension, "«на опорах»"},
    {q::designTension, "Расчётная нагрузка"},
    {q::designTension, "\"Расчётная\""},
    {q::designTension, "Расчётн."},
    {q::designTension, "Расчетное натяжение"},
    {q::permissibleLoad, "Допуст."},
    {q::permissibleLoad, "\"Допустимая\""},
    {q::permissibleLoad, "Макс. допустимая нагрузка"},
    {q::longTermLoad, "Длит. допуст"},
    {q::longTermLoad, "Длительно допустимая нагрузка"},
    {q::longTermUtilisation, "Длит. загр"},
    {q::plus5Tension, "\"При +5 °C\""},
    {q::largestSag, "Наибольшая\\nстрела, м"},
    {q::largestSag, "\"Стрела\""},
    {q::largestVerticalSag, "Верт. стрела"},
    {q::tension, "\"Нагрузка\""},
    {q::tensionHoldsFrom, "Нагрузка в норме от"},
    {q::clearanceHoldsTo, "Габарит в норме до"},
    {q::largestSpan, "Наиб. пролёт"},
    {q::groundRise, "Превыш. земли"},
    {q::groundRise, "\"Превышение\""},
    {q::requiredClearance, "\"Требуется\""},
    {q::requiredClearance, "Требуемый, м"},
    {q::waveReturnTime, "\"Волна\""},
    {q::waveReturnTime, "Время возвратов, с"},
    {q::outcome, "\"Состояние\""},
    {q::spanLength, "\"Длина, м\""},
    {q::suspensionHeight, "Высоты подвеса"},
};

// Where the program's texts live: the windows, the command line and its
// manual page, the report, the analyses and the charts; and the manual.
std::vector<std::filesystem::path> programTexts() {
    const std::filesystem::path root = CABLESEL_SOURCE_DIR;
    std::vector<std::filesystem::path> files = {root / "cli" / "cablesel-cli.1.in", CABLESEL_MANUAL_SOURCE};
    for (const char* folder : {"ui", "cli", "report", "analysis", "charts"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension == ".cpp" || extension == ".h") files.push_back(entry.path());
        }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(QuantityNames, NoOtherSpellingInTheProgramsTexts) {
    const std::vector<std::filesystem::path> files = programTexts();
    ASSERT_GT(files.size(), 50U);
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file);
        ASSERT_TRUE(in) << file;
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            for (const OtherSpelling& other : kOtherSpellings)
                EXPECT_EQ(line.find(other.text), std::string::npos)
                    << file.string() << ':' << number << ": " << other.text << " — the table names it \""
                    << quantityHeader(other.quantity) << '"';
    }
}

// The quantities the main window shows as well keep its names, which are
// fixed; the catalogue's columns are the table's headers.
TEST(QuantityNames, AgreeWithTheMainWindowAndTheCatalogueColumns) {
    const auto caption = [](ResultField field) { return std::string(resultFieldDefinition(field).caption); };
    EXPECT_EQ(caption(ResultField::longTermLoad), quantityHeader(q::longTermLoad));
    // Its caption has no comma before the unit.
    EXPECT_EQ(caption(ResultField::maxTension).rfind(std::string(q::maxTension.name), 0), 0U);

    const auto column = [](CatalogueField field) { return std::string(catalogueFieldName(field).name); };
    EXPECT_EQ(column(CatalogueField::ratedLoad), quantityHeader(q::rating));
    EXPECT_EQ(column(CatalogueField::diameter), quantityHeader(q::diameter));
    EXPECT_EQ(column(CatalogueField::massPerKm), quantityHeader(q::massPerKm));
    EXPECT_EQ(column(CatalogueField::maxPermissibleLoad), quantityHeader(q::permissibleLoad));
}

// The manual page names the columns of the command line's tables as the
// table names them.
TEST(QuantityNames, TheManualPageHeadsTheColumnsAsTheTable) {
    std::ifstream in(std::filesystem::path(CABLESEL_SOURCE_DIR) / "cli" / "cablesel-cli.1.in");
    std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Joined over its line breaks, as a reader sees it.
    std::replace(page.begin(), page.end(), '\n', ' ');
    const auto troff = [](std::string_view name) {
        std::string text(name);
        const std::size_t degrees = text.find(" °C");
        if (degrees != std::string::npos) text.replace(degrees, std::string_view(" °C").size(), "\\ \\(deC");
        return "\\(lq" + text + "\\(rq";
    };
    for (const Quantity* quantity :
         {&q::catalogueLine, &q::rating, &q::permissibleLoad, &q::diameter, &q::massPerKm, &q::maxTension,
          &q::designTension, &q::utilisation, &q::supportTension, &q::supportUtilisation, &q::longTermLoad,
          &q::plus5Tension, &q::longTermUtilisation, &q::largestSag, &q::largestVerticalSag, &q::outcome,
          &q::temperature, &q::sag, &q::tension})
        EXPECT_NE(page.find(troff(quantity->name)), std::string::npos) << quantity->name;
}

// The manual's table of the quantities is the program's: every quantity
// with a unit, its symbol and its decimals, in the table's order.
TEST(QuantityNames, TheManualListsThemAsTheProgramShowsThem) {
    std::ifstream in(CABLESEL_MANUAL_SOURCE);
    std::string line;
    while (std::getline(in, line) && line != "| величина | единица | обозначение | знаков |") {}
    ASSERT_TRUE(in) << "no table of the quantities in the manual";
    std::getline(in, line);  // |---|
    std::vector<std::string> listed;
    while (std::getline(in, line) && line.starts_with("| ")) listed.push_back(line);

    std::vector<std::string> expected;
    for (const Quantity* quantity : kQuantities) {
        if (quantity->unit.empty()) continue;
        std::string symbol(quantity->symbol.empty() ? "—" : quantity->symbol);
        if (!quantity->index.empty()) symbol += "_" + std::string(quantity->index);
        const std::string decimals = quantity->decimals == kAsGiven ? "как задано" : std::to_string(quantity->decimals);
        expected.push_back("| " + std::string(quantity->name) + " | " + std::string(quantity->unit) + " | " + symbol +
                           " | " + decimals + " |");
    }
    EXPECT_EQ(listed, expected);
}

}  // namespace
