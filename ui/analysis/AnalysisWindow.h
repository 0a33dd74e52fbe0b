#pragma once

#include <stdexcept>

#include <QList>
#include <QString>
#include <QWidget>

#include "ui/AnalysisPlugin.h"
#include "ui/analysis/OptionInputs.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cablesel::ui {

// Raised by a window's compute when it has nothing to show for a reason that
// is no error (a rating to choose): the window asks in its summary line, and
// the main window's error box stays shut.
class AskInSummary : public std::runtime_error {
public:
    explicit AskInSummary(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// One analysis window: non-modal, resizable, computed from the main
// window's input texts when it opens, when its own "Рассчитать" (or Enter
// in one of its inputs) is pressed, and after every successful calculation
// of the main window. It holds no engineering: it calls the analysis
// library and shows what comes back. Esc closes it. Its inputs hold the
// design's analysis options: they start with the host's, and what the user
// types into them goes back to the host.
class AnalysisWindow : public QWidget {
    Q_OBJECT
public:
    AnalysisWindow(AnalysisHost& host, const QString& title, const char* name);

    // Computes now; an error is shown in the main window's error box, and
    // the window keeps what it showed, as the main window does.
    void calculate();
    // Computes now when the window's own inputs allow it without asking the
    // user (the sag window needs its clearance first).
    void calculateIfReady();
    // What the window shows no longer answers its inputs (they changed, or
    // their calculation failed): the notice says why, and the summary, the
    // table and the chart are greyed until the window is calculated again.
    void showStale(const QString& why);
    bool isStale() const;
    // A calculation of the main window failed: what the window shows, if
    // anything, no longer answers the main window's inputs.
    void mainCalculationFailed();

    // The host's options into the inputs: every input when `all`,
    // otherwise those whose option changed since they last showed it.
    virtual void showOptions(const AnalysisOptions& options, bool all);
    // "Окно «…», поле «…»: " and the conversion error of the first input
    // that does not read; empty when every input reads.
    std::string inputNotSaved() const;

signals:
    // The host's options were set from this window's inputs.
    void optionsEdited();

protected:
    // Computes everything first and only then shows it, so that an error
    // changes nothing; raises the first EngineError.
    virtual void compute(const InputTexts& texts, const CalculationOptions& options) = 0;
    virtual bool readyToCalculate() const { return true; }

    AnalysisHost& host() const { return host_; }
    ErrorReporter& reporter() const { return host_.errorReporter(); }
    // The separator the main window calculates with now.
    std::string decimalSeparator() const;

    // An input of the option `field` with its caption to its left in the
    // window's input row; the caption names it for screen readers, and
    // Enter in it calculates.
    QLineEdit* addInput(const QString& caption, const char* name, OptionInputs::Field field, int width = 70);
    void addInputWidget(const QString& caption, QWidget* input, const char* name);
    // The stringing table's temperature range, step and wave returns.
    void addStringingRangeInputs();
    // The host's options with the inputs' numbers; raises the engine's
    // conversion error of the first input that does not read.
    AnalysisOptions readOptions() const;
    // Sets the host's options from the inputs (those that read) and what
    // storeChoices adds.
    void publishOptions();
    // Options the window holds other than in its number inputs.
    virtual void storeChoices(AnalysisOptions& options) const;
    // The line under the inputs that says what was computed, and its row,
    // where a window may add buttons.
    QLabel* summary() const { return summary_; }
    QHBoxLayout* summaryRow() const { return summaryRow_; }
    // The window's table and chart below the inputs, side by side or one
    // above the other, with a handle between them that keeps both in view.
    void setBody(Qt::Orientation orientation, QWidget* first, int firstSize, QWidget* second, int secondSize);
    // Tab walks the inputs in the order they were added, "Рассчитать", then
    // these.
    void chainTabOrder(const QList<QWidget*>& after);

    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isInput(const QWidget* widget) const;
    void showCurrent();
    void inputsChanged();

    AnalysisHost& host_;
    QGridLayout* inputs_ = nullptr;
    int inputCount_ = 0;
    QList<QWidget*> inputWidgets_;
    OptionInputs optionInputs_;
    // While the host's options are written into the inputs, which is no
    // typing.
    bool showingOptions_ = false;
    QPushButton* calculateButton_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* staleNotice_ = nullptr;
    QHBoxLayout* summaryRow_ = nullptr;
    QWidget* body_ = nullptr;
    bool shownAnything_ = false;
};

}  // namespace cablesel::ui
