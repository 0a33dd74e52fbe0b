/*
 * Calculates the same inputs by two methods and sets their figures side by side in sections.
 * compareMethods completes both runs first, because the section builders read them from the
 * comparison it is filling. Each figure is made by compared, which applies one getter to both
 * runs. A run without a row gives no value on its side, so a failure of one method leaves the
 * other's figures in place.
 */
#include "analysis/MethodComparison.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "analysis/RowEvaluation.h"
#include "engine/EngineError.h"

namespace cablesel {
namespace {

// Two figures closer than this share of the larger are one value computed
// along two paths (the catalogue's C_x taken per row, say), not two answers.
constexpr double kSameValueShare = 1e-9;

using RunValue = std::function<std::optional<double>(const MethodRun&, const RowTrace&)>;

// Calls the getter only for a run that has a row. Getters may thus read the row without a test,
// and the default result and climate of a failed run do not appear as if they were calculated.
ComparedFigure compared(const MethodComparison& comparison, std::string name, const RunValue& value) {
    const auto of = [&](const MethodRun& run) -> std::optional<double> {
        if (!run.row) return std::nullopt;
        return value(run, *run.row);
    };
    return {std::move(name), of(comparison.catalogue), of(comparison.code)};
}

ComparedFigure compared(const MethodComparison& comparison, const Quantity& quantity, const RunValue& value) {
    ComparedFigure figure = compared(comparison, quantityHeader(quantity), value);
    // Only the address is kept, so the quantity must outlive the figure; the callers here pass
    // entries of the quantities table.
    figure.quantity = &quantity;
    return figure;
}

ComparedSection outcomeSection(const MethodComparison& c) {
    ComparedSection section{ComparedSectionKind::outcome, "Итог расчёта", {}};
    auto& f = section.figures;
    f.push_back(compared(c, quantities::rating, [](const MethodRun& run, const RowTrace&) {
        // Where no cable fits there is no rating to show, but the figures below still describe the
        // last row tried.
        return run.result.noCableFits ? std::nullopt : std::optional(run.result.rating);
    }));
    f.push_back(compared(c, quantities::permissibleLoad,
                         [](const MethodRun&, const RowTrace& row) { return row.row.maxPermissibleLoad; }));
    f.push_back(compared(c, quantities::designTension,
                         [](const MethodRun&, const RowTrace& row) { return row.designTension; }));
    // Negative when the tension is above the permissible load: 10 kN permitted and 12 kN of
    // tension give -2 kN.
    f.push_back(compared(c, "Запас до допустимой нагрузки, кН", [](const MethodRun&, const RowTrace& row) {
        return row.row.maxPermissibleLoad - row.designTension;
    }));
    f.push_back(compared(c, quantities::utilisation, [](const MethodRun&, const RowTrace& row) {
        return percentOf(row.designTension, row.row.maxPermissibleLoad);
    }));
    f.push_back(
        compared(c, quantities::longTermLoad, [](const MethodRun&, const RowTrace& row) { return row.longTermLoad; }));
    return section;
}

// A caption with a pointer to the member that holds its value, so one loop serves the whole table
// and a new coefficient needs only a new entry.
struct ClimateFigure {
    const char* name;
    double ClimateCoefficients::*value;
};

// As the report names them, in the order they are derived.
const ClimateFigure kClimateFigures[] = {
    {"Нормативное ветровое давление W0, Па", &ClimateCoefficients::windPressure},
    {"Ветровое давление при гололёде Wг, Па", &ClimateCoefficients::icingWindPressure},
    {"Коэффициент αw при W0 (ветер без гололёда)", &ClimateCoefficients::windNonUniformity},
    {"Коэффициент αw при Wг (ветер с гололёдом)", &ClimateCoefficients::icingWindNonUniformity},
    {"Коэффициент влияния длины пролёта Kl", &ClimateCoefficients::spanFactor},
    {"Коэффициент изменения ветрового давления по высоте Kw", &ClimateCoefficients::heightWindFactor},
    {"Нормативная толщина стенки гололёда bэ, мм", &ClimateCoefficients::iceThickness},
    {"Коэффициент изменения толщины гололёда по высоте Ki", &ClimateCoefficients::iceHeightFactor},
};

// The same pairing for coefficients that are read from the row, not from the run's climate.
struct RowFigure {
    const char* name;
    double RowCoefficients::*value;
};

// Those of the row's diameter.
const RowFigure kRowFigures[] = {
    {"Коэффициент лобового сопротивления Cx", &RowCoefficients::dragCoefficient},
    {"Коэффициент лобового сопротивления Cx кабеля с гололёдом", &RowCoefficients::icedDragCoefficient},
    {"Коэффициент изменения толщины гололёда по диаметру Kd", &RowCoefficients::iceDiameterFactor},
};

ComparedSection climateSection(const MethodComparison& c) {
    ComparedSection section{ComparedSectionKind::climate, "Климатические коэффициенты", {}};
    // These values belong to the run, yet they too are shown only when it has a row, since
    // compared tests for that first. The getter captures figure by reference, which works because
    // compared calls it before returning.
    for (const ClimateFigure& figure : kClimateFigures)
        section.figures.push_back(
            compared(c, figure.name, [&](const MethodRun& run, const RowTrace&) { return run.climate.*figure.value; }));
    for (const RowFigure& figure : kRowFigures)
        section.figures.push_back(compared(c, figure.name, [&](const MethodRun&, const RowTrace& row) {
            return row.loads.coefficients.*figure.value;
        }));
    section.figures.push_back(compared(c, "Расчётная толщина стенки гололёда b, мм",
                                       [](const MethodRun&, const RowTrace& row) { return row.loads.iceWall; }));
    return section;
}

// At least one run must have a row, as compareMethods makes sure; with neither, the next line
// would dereference an empty optional.
ComparedSection loadCaseSection(const MethodComparison& c, std::size_t index) {
    // Serves only for the captions, so either run will do. The values are taken from each run's
    // own row at the same index, which relies on both methods listing the load cases in one order.
    const LoadCaseTrace& shape = (c.catalogue.row ? *c.catalogue.row : *c.code.row).cases.at(index);
    const ResultFieldDefinition& sag = resultFieldDefinition(shape.loads.sagField);
    const ResultFieldDefinition& tension = resultFieldDefinition(shape.loads.tensionField);
    ComparedSection section{ComparedSectionKind::loadCase, std::string(sag.heading), {}};
    // The sag and the tension keep the main window's captions for the case,
    // and take their decimals from the quantity table.
    const auto caseValue = [&](std::string name, double (*value)(const LoadCaseTrace&),
                               const Quantity* quantity = nullptr) {
        // value is a plain function pointer, so the getters passed to caseValue cannot capture
        // anything; the case index is added here.
        section.figures.push_back(compared(
            c, std::move(name), [&](const MethodRun&, const RowTrace& row) { return value(row.cases.at(index)); }));
        // Set afterwards because the overload that takes a quantity would also replace the caption
        // with the quantity's own header.
        section.figures.back().quantity = quantity;
    };
    caseValue(
        quantityHeader(quantities::temperature), [](const LoadCaseTrace& t) { return t.loads.temperature; },
        &quantities::temperature);
    caseValue("Вертикальная нагрузка нормативная, Н/м",
              [](const LoadCaseTrace& t) { return t.loads.normativeVerticalLoad; });
    caseValue("Вертикальная нагрузка расчётная, Н/м", [](const LoadCaseTrace& t) { return t.loads.verticalLoad; });
    caseValue("Горизонтальная нагрузка нормативная, Н/м",
              [](const LoadCaseTrace& t) { return t.loads.normativeHorizontalLoad; });
    caseValue("Горизонтальная нагрузка расчётная, Н/м", [](const LoadCaseTrace& t) { return t.loads.horizontalLoad; });
    caseValue(
        std::string(sag.caption), [](const LoadCaseTrace& t) { return t.answer.sag; }, &quantities::sag);
    caseValue(
        std::string(tension.caption), [](const LoadCaseTrace& t) { return t.answer.tension; }, &quantities::tension);
    return section;
}

}  // namespace

// A missing side is not a difference. The margin grows with the values: at 1000 it is 0.000001, so
// 1000.0000005 counts as equal and 1000.00001 does not. The strict comparison keeps two zeros
// equal.
bool ComparedFigure::differs() const {
    if (!catalogue || !code) return false;
    return std::abs(*catalogue - *code) > kSameValueShare * std::max(std::abs(*catalogue), std::abs(*code));
}

MethodRun runMethod(InputTexts texts, CalculationMethod method, const CalculationOptions& options) {
    // texts is the function's own copy, so the caller's choice of method stays as it was.
    texts.method.method = method;
    MethodRun run;
    run.method = method;
    DiscardingSink sink;
    CalculationTrace trace;
    try {
        run.result = runCalculation(texts, sink, options, trace);
    } catch (const EngineError& error) {
        // Only method and error are filled on this path. The empty row is what later marks the run
        // as having no figures. Exceptions of other types pass through to the caller.
        run.error = error.message();
        return run;
    }
    run.climate = trace.climate;
    // The last traced row is the one the search ended on. It is copied because the trace goes away
    // with this function.
    if (!trace.rows.empty()) run.row = trace.rows.back();
    return run;
}

MethodComparison compareMethods(const InputTexts& texts, const CalculationOptions& options) {
    MethodComparison comparison;
    comparison.catalogue = runMethod(texts, CalculationMethod::catalogue, options);
    comparison.code = runMethod(texts, CalculationMethod::pue7, options);
    comparison.sections.push_back(outcomeSection(comparison));
    comparison.sections.push_back(climateSection(comparison));
    // One row is enough: the sections then show that method's values with the other side empty.
    if (comparison.catalogue.row || comparison.code.row)
        for (std::size_t i = 0; i < kLoadCaseCount; ++i) comparison.sections.push_back(loadCaseSection(comparison, i));
    return comparison;
}

}  // namespace cablesel
