#pragma once

#include <optional>
#include <vector>

#include "analysis/SagWindow.h"
#include "ui/analysis/AnalysisWindow.h"

class QLineEdit;
class QPushButton;

namespace cablesel::ui {

class ChartPanel;
class ResultTable;

// "Подбор стрелы провиса": for poles already standing, the installation
// sags at which each rating carries the design and still clears the
// ground, the recommended one, and a chart of one rating's margins.
class SagSelectionWindow : public AnalysisWindow {
    Q_OBJECT
public:
    explicit SagSelectionWindow(AnalysisHost& host);

    ResultTable* table() const { return table_; }
    ChartPanel* chart() const { return chart_; }
    QPushButton* useSagButton() const { return useSag_; }

protected:
    void compute(const InputTexts& texts, const CalculationOptions& options) override;
    // Computed on its own only once the user has entered a clearance.
    bool readyToCalculate() const override;

private:
    void showChartOfRow(int row);
    void useRecommendedSag();

    QLineEdit* clearance_ = nullptr;
    QPushButton* useSag_ = nullptr;
    ResultTable* table_ = nullptr;
    ChartPanel* chart_ = nullptr;

    // What the table shows, and what it was computed from, for the charts
    // of its rows.
    struct Shown {
        InputTexts texts;
        CalculationOptions options;
        SagWindowParameters parameters;
        SagWindow window;
    };
    std::optional<Shown> shown_;
};

}  // namespace cablesel::ui
