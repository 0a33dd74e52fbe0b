/*
 * Gives the analysis windows their shared frame: an input grid, the calculate button, a summary
 * and a notice that marks an outdated result. A calculation passes the host's texts to the derived
 * class's compute, then publishes the options and clears the notice; a failure leaves the old
 * result greyed. An edited input goes to the host at once and optionsEdited announces it, while
 * showOptions brings the host's options back into the inputs. A derived class adds its inputs
 * before it calls chainTabOrder, which walks the list they build up.
 */
#include "ui/analysis/AnalysisWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "ui/ErrorReporter.h"

namespace cablesel::ui {
namespace {

const QString kInputsChanged =
    QString::fromUtf8("Данные изменены после расчёта: нажмите «Рассчитать». Показан прежний результат.");

}  // namespace

// Qt::Window makes this a top-level window even when it has a parent; the parent still owns it and
// deletes it on its own destruction.
AnalysisWindow::AnalysisWindow(AnalysisHost& host, const QString& title, const char* name)
    : QWidget(host.windowParent(), Qt::Window), host_(host) {
    setObjectName(name);
    setWindowTitle(title);
    setAccessibleName(title);
    // A window takes the desktop's font and colours, not the main window's
    // (Qt does not pass them on to windows).

    inputs_ = new QGridLayout;
    inputs_->setHorizontalSpacing(6);
    calculateButton_ = new QPushButton(QString::fromUtf8("Рассчитать"), this);
    calculateButton_->setObjectName("Calculate");
    calculateButton_->setAutoDefault(false);
    connect(calculateButton_, &QPushButton::clicked, this, reportingErrors(reporter(), [this] { calculate(); }));
    summary_ = new QLabel(this);
    summary_->setObjectName("Summary");
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    staleNotice_ = new QLabel(this);
    staleNotice_->setObjectName("StaleNotice");
    staleNotice_->setWordWrap(true);
    staleNotice_->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    staleNotice_->hide();

    auto* top = new QHBoxLayout;
    top->addLayout(inputs_);
    top->addStretch();
    top->addWidget(calculateButton_, 0, Qt::AlignBottom);
    summaryRow_ = new QHBoxLayout;
    summaryRow_->addWidget(summary_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(staleNotice_);
    layout->addLayout(summaryRow_);
}

// The notice is cleared last, so an exception from compute or publishOptions cannot leave an old
// result looking current.
void AnalysisWindow::calculate() {
    try {
        compute(host_.inputTexts(), host_.calculationOptions());
        // A rating the group no longer has went back to the calculation's.
        publishOptions();
        showCurrent();
    } catch (const AskInSummary& ask) {
        // This handler has to stand before the catch-all, which would send the question to the
        // error box as well.
        showStale(ask.text());
    } catch (...) {
        const QString error = describeCurrentException();
        showStale(QString::fromUtf8("Не рассчитано: %1. Показан прежний результат.").arg(error));
        reporter().reportError(error);
    }
}

// The inputs and the button stay enabled, so the user can correct a value and calculate again.
// body_ is null until setBody has run.
void AnalysisWindow::showStale(const QString& why) {
    staleNotice_->setText(why);
    staleNotice_->show();
    summary_->setEnabled(false);
    if (body_ != nullptr) body_->setEnabled(false);
}

void AnalysisWindow::mainCalculationFailed() {
    if (shownAnything_)
        showStale(
            QString::fromUtf8("Расчёт главного окна не выполнен: показан прежний результат, он не отвечает "
                              "исходным данным главного окна."));
}

// Asks for the notice's own hidden flag. isVisible would also be false whenever the whole window
// is closed, and a stale result would then count as current.
bool AnalysisWindow::isStale() const { return !staleNotice_->isHidden(); }

void AnalysisWindow::showCurrent() {
    // Stays true from the first success on; from then on edits and failures of the main
    // calculation raise the notice.
    shownAnything_ = true;
    staleNotice_->hide();
    staleNotice_->clear();
    summary_->setEnabled(true);
    if (body_ != nullptr) body_->setEnabled(true);
}

void AnalysisWindow::calculateIfReady() {
    if (readyToCalculate()) calculate();
}

std::string AnalysisWindow::decimalSeparator() const { return host_.calculationOptions().decimalSeparator; }

QLineEdit* AnalysisWindow::addInput(const QString& caption, const char* name, OptionInputs::Field field, int width) {
    auto* input = new QLineEdit(this);
    input->setMinimumWidth(width);
    input->setMaximumWidth(width * 2);
    addInputWidget(caption, input, name);
    // Runs before textChanged is connected, so a text set here is neither published nor taken for
    // an edit.
    optionInputs_.add(input, caption, field, host_.analysisOptions(), decimalSeparator());
    // Every change of the text but the window's own: typed, pasted, or set
    // by a screen reader.
    connect(input, &QLineEdit::textChanged, this, [this] {
        // showOptions fills the inputs one after another. Publishing at the first change would
        // write the old texts of the inputs not yet filled over the host's new options.
        if (showingOptions_) return;
        publishOptions();
        inputsChanged();
    });
    return input;
}

// Compares the texts of the line edits before and after the refresh, nested ones included. If an
// option is written back as the same text, the result on show remains current; one differing text
// marks it stale.
void AnalysisWindow::showOptions(const AnalysisOptions& options, bool all) {
    QStringList before;
    for (const QLineEdit* input : findChildren<QLineEdit*>()) before << input->text();
    showingOptions_ = true;
    optionInputs_.show(options, all, decimalSeparator());
    showingOptions_ = false;
    QStringList after;
    for (const QLineEdit* input : findChildren<QLineEdit*>()) after << input->text();
    // Another window, or an opened design, changed what this one was calculated with.
    if (after != before) inputsChanged();
}

void AnalysisWindow::inputsChanged() {
    // Before the first result there is nothing to mistake for current.
    if (shownAnything_) showStale(kInputsChanged);
}

std::string AnalysisWindow::inputNotSaved() const {
    const auto unreadable = optionInputs_.unreadable(decimalSeparator());
    if (!unreadable) return {};
    // The two-argument arg fills both places in one pass, so a "%2" inside the window title would
    // not be replaced by the caption.
    return QString::fromUtf8("Окно «%1», поле «%2»: ").arg(windowTitle(), unreadable->first).toStdString() +
           unreadable->second;
}

AnalysisOptions AnalysisWindow::readOptions() const {
    // Starts from the host's options, so those without an input in this window keep the host's
    // values.
    AnalysisOptions options = host_.analysisOptions();
    optionInputs_.read(options, decimalSeparator());
    return options;
}

void AnalysisWindow::publishOptions() {
    // setAnalysisOptions takes the complete set, so the edit is made on a fresh copy of the host's
    // options; otherwise values edited in other windows would be lost.
    AnalysisOptions options = host_.analysisOptions();
    optionInputs_.store(options, decimalSeparator());
    storeChoices(options);
    host_.setAnalysisOptions(options);
    // Emitted after the host has the new options, because the window set's handler reads them back
    // from the host.
    emit optionsEdited();
}

void AnalysisWindow::storeChoices(AnalysisOptions&) const {}

void AnalysisWindow::addStringingRangeInputs() {
    // The explicit reference return type matters: without it the lambda would return a copy, and
    // nothing could be stored through it.
    addInput(QString::fromUtf8("Температура от, °C"), "TemperatureFrom",
             [](AnalysisOptions& o) -> double& { return o.stringing.temperatureFrom; });
    addInput(QString::fromUtf8("Температура до, °C"), "TemperatureTo",
             [](AnalysisOptions& o) -> double& { return o.stringing.temperatureTo; });
    addInput(QString::fromUtf8("Шаг температуры, °C"), "TemperatureStep",
             [](AnalysisOptions& o) -> double& { return o.stringing.temperatureStep; });
    addInput(QString::fromUtf8("Число возвратов волны"), "Returns",
             [](AnalysisOptions& o) -> int& { return o.stringing.returns; });
}

void AnalysisWindow::addInputWidget(const QString& caption, QWidget* input, const char* name) {
    input->setObjectName(name);
    auto* label = new QLabel(caption + u':', this);
    label->setBuddy(input);
    input->setAccessibleName(caption);
    // Two inputs to a row of the grid: caption, input, caption, input.
    const int row = inputCount_ / 2;
    // For the sixth input inputCount_ is 5: row 5 / 2 = 2, column (5 % 2) * 2 = 2, so the caption
    // goes into column 2 and the input into column 3.
    const int column = (inputCount_ % 2) * 2;
    inputs_->addWidget(label, row, column, Qt::AlignRight);
    inputs_->addWidget(input, row, column + 1);
    ++inputCount_;
    inputWidgets_ << input;
}

void AnalysisWindow::chainTabOrder(const QList<QWidget*>& after) {
    QList<QWidget*> chain = inputWidgets_;
    chain << calculateButton_ << after;
    // Links neighbours pairwise: inputs A and B with a table T give A to B, B to the button, and
    // the button to T. Inputs added later are not in the chain.
    for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void AnalysisWindow::setBody(Qt::Orientation orientation, QWidget* first, int firstSize, QWidget* second,
                             int secondSize) {
    auto* split = new QSplitter(orientation, this);
    split->addWidget(first);
    split->addWidget(second);
    split->setChildrenCollapsible(false);
    split->setSizes({firstSize, secondSize});
    // The cast relies on the QVBoxLayout installed by the constructor, so a derived class must not
    // replace the layout. Stretch 1 gives the spare height to the body.
    static_cast<QVBoxLayout*>(layout())->addWidget(split, 1);
    // Keeping the splitter lets showStale and showCurrent switch both of its widgets with one
    // call.
    body_ = split;
}

// The focus may sit in a child of an input, such as the line edit inside an editable combo box, so
// descendants count too.
bool AnalysisWindow::isInput(const QWidget* widget) const {
    for (const QWidget* input : inputWidgets_)
        if (widget == input || input->isAncestorOf(widget)) return true;
    return false;
}

void AnalysisWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // QLineEdit passes Enter on to its parent, so this one handler serves the inputs. Key_Return
    // is the main key, Key_Enter the one on the keypad.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isInput(focusWidget())) {
        calculate();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace cablesel::ui
