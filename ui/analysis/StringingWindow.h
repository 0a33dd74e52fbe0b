#pragma once

#include "ui/analysis/AnalysisWindow.h"

namespace cablesel::ui {

class ChartPanel;
class RatingChoice;
class ResultTable;

// "Монтажная таблица": sag, tension and the wave's return time of one
// rating at the temperatures of the day, for the installers, with a chart
// of sag and tension against temperature.
class StringingWindow : public AnalysisWindow {
    Q_OBJECT
public:
    explicit StringingWindow(AnalysisHost& host);

    ResultTable* table() const { return table_; }
    ChartPanel* chart() const { return chart_; }

    void showOptions(const AnalysisOptions& options, bool all) override;

protected:
    void compute(const InputTexts& texts, const CalculationOptions& options) override;
    void storeChoices(AnalysisOptions& options) const override;

private:
    RatingChoice* rating_ = nullptr;
    ResultTable* table_ = nullptr;
    ChartPanel* chart_ = nullptr;
};

}  // namespace cablesel::ui
