#pragma once

#include <optional>
#include <string>

#include "analysis/Route.h"
#include "ui/analysis/AnalysisWindow.h"

class QComboBox;
class QPushButton;
class QTabWidget;

namespace cablesel::ui {

class ChartPanel;
class ResultTable;

// "Трасса": the whole line from its pole list, with the main window's
// inputs but its span and height: every strain section and every span, the
// line's governing rating and the spans that fail the clearance, each
// section's stringing table, and the line's profile. The list is read
// afresh at every calculation, so that a file edited in a spreadsheet is
// taken as it is now.
class RouteWindow : public AnalysisWindow {
    Q_OBJECT
public:
    explicit RouteWindow(AnalysisHost& host);

    // The pole list the window calculates from; empty before one is opened.
    const QString& poleListFile() const { return file_; }
    // The route the window shows, for the report; none before the first.
    const std::optional<Route>& route() const { return route_; }

    ResultTable* sectionsTable() const { return sections_; }
    ResultTable* spansTable() const { return spans_; }
    ResultTable* stringingTable() const { return stringing_; }
    ResultTable* summaryTable() const { return summaryTable_; }
    ChartPanel* chart() const { return chart_; }
    QPushButton* openButton() const { return open_; }

protected:
    void compute(const InputTexts& texts, const CalculationOptions& options) override;
    // Computed on its own only once a pole list is open.
    bool readyToCalculate() const override;

private:
    // Asks for the pole list, then calculates it.
    void openPoleList();
    // The chart of the line or of the section chosen, and that section's
    // stringing table.
    void showChosenSection();

    QComboBox* section_ = nullptr;
    QPushButton* open_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    ResultTable* sections_ = nullptr;
    ResultTable* spans_ = nullptr;
    ResultTable* stringing_ = nullptr;
    ResultTable* summaryTable_ = nullptr;
    ChartPanel* chart_ = nullptr;

    QString file_;
    QString folder_;
    std::optional<Route> route_;
    std::string routeSeparator_;
};

}  // namespace cablesel::ui
