#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "analysis/MethodComparison.h"
#include "tests/support/AnalysisDesigns.h"
#include "tests/support/ExampleRow.h"

using namespace cablesel;
using cablesel::testing::kExampleCatalogues;
using cablesel::testing::kLaterRowFault;
using cablesel::testing::kSixDecimals;
using cablesel::testing::textsWith;

namespace {

const ComparedFigure& figure(const MethodComparison& comparison, const std::string& section, const std::string& name) {
    for (const ComparedSection& s : comparison.sections)
        if (s.title == section)
            for (const ComparedFigure& f : s.figures)
                if (f.name == name) return f;
    throw std::runtime_error("no figure " + section + " / " + name);
}

const std::string kOutcome = "Итог расчёта";
const std::string kClimate = "Климатические коэффициенты";
const std::string kBoth = "Режим: максимальный ветер и максимальный гололед";
const std::string kWindOnly = "Максимальный ветер без гололеда";
const std::string kPlus5 = "Температура плюс 5 без ветра и гололеда";

// The default design on the example row (10 mm, 100 kg/km) by both methods,
// the code's figures as worked by hand from its tables.
TEST(MethodComparison, DefaultDesignSideBySide) {
    const MethodComparison c = compareMethods(InputTexts{}, kExampleCatalogues);
    ASSERT_FALSE(c.catalogue.error);
    ASSERT_FALSE(c.code.error);
    EXPECT_EQ(c.catalogue.result.verdict, "Необходимо выбрать кабель на 4кН");

    // The catalogue's column is the calculation the main window shows.
    const ComparedFigure& design = figure(c, kOutcome, "Расчётное натяжение, кН");
    EXPECT_NEAR(*design.catalogue, 1.621423, kSixDecimals);
    const ComparedFigure& margin = figure(c, kOutcome, "Запас до допустимой нагрузки, кН");
    EXPECT_NEAR(*margin.catalogue, 5 - 1.621423, kSixDecimals);
    EXPECT_NEAR(*margin.code, *figure(c, kOutcome, "Допустимая нагрузка, кН").code - *design.code, kSixDecimals);
    EXPECT_NEAR(*figure(c, kOutcome, "Загрузка, %").code,
                100 * *design.code / *figure(c, kOutcome, "Допустимая нагрузка, кН").code, kSixDecimals);
    EXPECT_EQ(*figure(c, kOutcome, "Номинал, кН").catalogue, 4);

    // Region II by either method: W0 500 Pa, and 125 Pa under ice below 220 kV.
    EXPECT_EQ(*figure(c, kClimate, "Нормативное ветровое давление W0, Па").code, 500);
    EXPECT_FALSE(figure(c, kClimate, "Нормативное ветровое давление W0, Па").differs());
    EXPECT_EQ(*figure(c, kClimate, "Ветровое давление при гололёде Wг, Па").code, 125);
    EXPECT_NEAR(*figure(c, kClimate, "Коэффициент αw при W0 (ветер без гололёда)").code, 0.71, 1e-12);
    EXPECT_EQ(*figure(c, kClimate, "Расчётная толщина стенки гололёда b, мм").code, 15);

    // Ice of 15 mm: 10.390818 N/m normative, × 1.3 × 0.5 as design load.
    const double ownWeight = 0.98;  // 100 kg/km × 9.8 m/s²
    const ComparedFigure& normativeIce = figure(c, kBoth, "Вертикальная нагрузка нормативная, Н/м");
    const ComparedFigure& designIce = figure(c, kBoth, "Вертикальная нагрузка расчётная, Н/м");
    EXPECT_NEAR(*normativeIce.code, ownWeight + 10.390818, kSixDecimals);
    EXPECT_NEAR(*designIce.code, ownWeight + 6.754032, kSixDecimals);
    // The catalogue's method has no factors.
    EXPECT_EQ(*normativeIce.catalogue, *designIce.catalogue);
    EXPECT_EQ(*figure(c, kBoth, "Температура, °C").code, -5);

    // The wind on the bare cable: 0.71 × 1.2 × 1 × 1.2 × 500 × 10 × 10⁻³.
    const ComparedFigure& wind = figure(c, kWindOnly, "Горизонтальная нагрузка нормативная, Н/м");
    EXPECT_NEAR(*wind.code, 5.112, kSixDecimals);
    EXPECT_NEAR(*figure(c, kWindOnly, "Горизонтальная нагрузка расчётная, Н/м").code, 5.6232, kSixDecimals);
    EXPECT_TRUE(wind.differs());

    // +5 °C without wind or ice is the same case by both methods.
    EXPECT_EQ(*figure(c, kPlus5, "Температура, °C").catalogue, 5);
    EXPECT_FALSE(figure(c, kPlus5, "Температура, °C").differs());
    EXPECT_FALSE(figure(c, kPlus5, "Вертикальная нагрузка расчётная, Н/м").differs());
    EXPECT_NEAR(*figure(c, kPlus5, "Растягивающая нагрузка, кН").catalogue, 0.615064, kSixDecimals);
}

// Six load cases, each with its temperature, four loads, sag and tension.
TEST(MethodComparison, EverySectionHasBothColumns) {
    const MethodComparison c = compareMethods(InputTexts{}, kExampleCatalogues);
    ASSERT_EQ(c.sections.size(), 8u);
    for (const ComparedSection& s : c.sections) {
        if (s.kind == ComparedSectionKind::loadCase) {
            EXPECT_EQ(s.figures.size(), 7u) << s.title;
        }
        for (const ComparedFigure& f : s.figures) {
            EXPECT_TRUE(f.catalogue) << s.title << " / " << f.name;
            EXPECT_TRUE(f.code) << s.title << " / " << f.name;
        }
    }
}

TEST(MethodComparison, DiffersOnlyBeyondRounding) {
    const struct {
        std::optional<double> catalogue, code;
        bool differs;
    } cases[] = {
        {1.0, 1.0, false}, {0.0, 0.0, false}, {1.0, 1.0 + 1e-12, false}, {1.0, 1.000001, true},
        {0.0, 1e-6, true}, {-5, -10, true},   {std::nullopt, 1, false},  {1, std::nullopt, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ((ComparedFigure{"x", c.catalogue, c.code}.differs()), c.differs)
            << c.catalogue.value_or(-1) << " " << c.code.value_or(-1);
}

// A calculation that fails under one method leaves the other's column whole.
TEST(MethodComparison, FailureStaysInItsColumn) {
    // Out of the code's range, which the catalogue's method never reads.
    const MethodComparison oneFails =
        compareMethods(textsWith([](InputTexts& t) { t.method.windRegionalFactor = 1.4; }), kExampleCatalogues);
    EXPECT_FALSE(oneFails.catalogue.error);
    EXPECT_EQ(oneFails.code.error, "γp по ветру должен быть от 1 до 1.3");
    const ComparedFigure& design = figure(oneFails, kOutcome, "Расчётное натяжение, кН");
    EXPECT_TRUE(design.catalogue);
    EXPECT_FALSE(design.code);
    EXPECT_FALSE(design.differs());
    EXPECT_TRUE(figure(oneFails, kBoth, "Температура, °C").catalogue);

    // 45 m in icing region II: the catalogue's heavier ice reaches the
    // missing second candidate, the code's lighter design ice stays with
    // the first.
    const MethodComparison laterRow = compareMethods(textsWith([](InputTexts& t) { t.span = "45"; }), kLaterRowFault);
    EXPECT_EQ(laterRow.catalogue.error, "Invalid floating point operation");
    EXPECT_EQ(laterRow.code.result.verdict, "Необходимо выбрать кабель на 3кН");
    EXPECT_EQ(*figure(laterRow, kOutcome, "Номинал, кН").code, 3);

    const MethodComparison both =
        compareMethods(textsWith([](InputTexts& t) { t.span = "пятьдесят"; }), kExampleCatalogues);
    ASSERT_TRUE(both.catalogue.error);
    EXPECT_EQ(both.catalogue.error, both.code.error);
    for (const ComparedSection& s : both.sections) {
        EXPECT_NE(s.kind, ComparedSectionKind::loadCase);
        for (const ComparedFigure& f : s.figures) EXPECT_FALSE(f.catalogue || f.code) << f.name;
    }
}

}  // namespace
