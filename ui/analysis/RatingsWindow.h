#pragma once

#include "ui/analysis/AnalysisWindow.h"

namespace cablesel::ui {

class ChartPanel;
class ResultTable;

// "Все марки кабеля": every candidate of the fibre group with its margins,
// and the utilisation of each as a bar chart.
class RatingsWindow : public AnalysisWindow {
    Q_OBJECT
public:
    explicit RatingsWindow(AnalysisHost& host);

    ResultTable* table() const { return table_; }
    ChartPanel* chart() const { return chart_; }

protected:
    void compute(const InputTexts& texts, const CalculationOptions& options) override;

private:
    ResultTable* table_ = nullptr;
    ChartPanel* chart_ = nullptr;
};

}  // namespace cablesel::ui
