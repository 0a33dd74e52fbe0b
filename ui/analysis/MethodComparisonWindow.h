#pragma once

#include "ui/analysis/AnalysisWindow.h"

class QLabel;

namespace cablesel::ui {

class ResultTable;

// "Сравнение методик": the main window's inputs by the catalogue's method
// and by PUE-7 side by side, the cells where the two differ marked.
class MethodComparisonWindow : public AnalysisWindow {
    Q_OBJECT
public:
    explicit MethodComparisonWindow(AnalysisHost& host);

    // The outcome and the climatic coefficients; the load cases below.
    ResultTable* outcomeTable() const { return outcome_; }
    ResultTable* caseTable() const { return cases_; }

    // How a cell whose two values differ stands out.
    static const QColor& differenceBackground();

protected:
    void compute(const InputTexts& texts, const CalculationOptions& options) override;

private:
    ResultTable* outcome_ = nullptr;
    ResultTable* cases_ = nullptr;
    QLabel* legend_ = nullptr;
};

}  // namespace cablesel::ui
