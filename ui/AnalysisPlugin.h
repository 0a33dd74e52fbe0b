#pragma once

#include <memory>
#include <string>

#include <QObject>

#include "design/AnalysisOptions.h"
#include "engine/Calculation.h"
#include "engine/InputTexts.h"

class QString;
class QWidget;

namespace cablesel::ui {

class ErrorReporter;

// The windows the analysis plugin provides. A new kind is one more member
// here and one more row of the plugin's table of windows.
enum class AnalysisKind { ratings, stringing, sagWindow, spanProfile, route, methods };

// What the main window offers the analysis windows. Plain C++: the plugin
// sees nothing of the main window but this.
class AnalysisHost {
public:
    // The eight input texts as they stand now, calculated or not.
    virtual InputTexts inputTexts() const = 0;
    // The decimal separator and the catalogue folder a calculation would use now.
    virtual CalculationOptions calculationOptions() const = 0;
    // The main window's own error box.
    virtual ErrorReporter& errorReporter() = 0;
    // Puts the text into the sag input; nothing is calculated.
    virtual void setSagText(const QString& text) = 0;
    // The window the analysis windows belong to: they close with it.
    virtual QWidget* windowParent() = 0;
    // The analysis options of the design the main window holds, which
    // "Сохранить расчёт…" saves; the windows show them and set them as the
    // user types.
    virtual AnalysisOptions analysisOptions() const = 0;
    virtual void setAnalysisOptions(const AnalysisOptions& options) = 0;

protected:
    ~AnalysisHost() = default;
};

// The analysis windows of one main window. No exception leaves these calls:
// each reports its errors through the host's error box.
class AnalysisWindows {
public:
    virtual ~AnalysisWindows() = default;
    // Shows the window of that kind, computed from the host's texts; raises
    // it when it is open already.
    virtual void open(AnalysisKind kind) = 0;
    // After every successful calculation of the main window: the open
    // windows compute again.
    virtual void calculationSucceeded() = 0;
    // After a calculation of the main window failed: what the open windows
    // show no longer answers the main window's inputs.
    virtual void calculationFailed() = 0;
    // After a design was opened: every window, open or hidden, shows the
    // host's analysis options in its inputs.
    virtual void analysisOptionsReplaced() = 0;
    // The first input whose text is no number, so that its options cannot
    // be saved as shown: a message naming its window and caption; empty
    // when the options hold every input as it reads.
    virtual std::string inputNotSaved() const = 0;
    // The pole list the route window calculates from, as the file system
    // names it; empty while none is open. The report reads it afresh.
    virtual std::string poleListFile() const = 0;
};

// The interface the plugin's root object implements.
class AnalysisWindowsPlugin {
public:
    virtual ~AnalysisWindowsPlugin() = default;
    virtual std::unique_ptr<AnalysisWindows> createWindows(AnalysisHost& host) = 0;
};

}  // namespace cablesel::ui

#define CABLESEL_ANALYSIS_WINDOWS_IID "org.cablesel.AnalysisWindows/5"
Q_DECLARE_INTERFACE(cablesel::ui::AnalysisWindowsPlugin, CABLESEL_ANALYSIS_WINDOWS_IID)
