#pragma once

#include "ui/analysis/AnalysisWindow.h"

namespace cablesel::ui {

class ChartPanel;
class RatingChoice;
class ResultTable;

// "Профиль пролёта": the span of one rating seen from the side in the six
// load cases, over the ground, with the lowest clearance.
class SpanProfileWindow : public AnalysisWindow {
    Q_OBJECT
public:
    explicit SpanProfileWindow(AnalysisHost& host);

    ResultTable* table() const { return table_; }
    ChartPanel* chart() const { return chart_; }

protected:
    void compute(const InputTexts& texts, const CalculationOptions& options) override;

private:
    RatingChoice* rating_ = nullptr;
    ResultTable* table_ = nullptr;
    ChartPanel* chart_ = nullptr;
};

}  // namespace cablesel::ui
