/*
 * Edits a copy of the method's inputs in a modal form. The constructor fills the controls from
 * inputs_; accept() reads them into a separate copy, has the engine check it, and stores it in
 * inputs_ just when all of it is valid. Callers read inputs() after the dialog is accepted; until
 * then it returns what they passed in. Numbers are shown and parsed with the same decimal
 * separator, so untouched fields can be read back.
 */
#include "ui/CodeMethodDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "engine/EngineError.h"
#include "engine/NumberText.h"
#include "engine/Pue7Tables.h"
#include "ui/ErrorReporter.h"

namespace cablesel::ui {
namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QLineEdit* numberEdit(const char* name, double value, const std::string& separator) {
    auto* edit = new QLineEdit(QString::fromStdString(formatGeneral(value, separator)));
    edit->setObjectName(name);
    return edit;
}

QComboBox* choice(const char* name) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setEditable(false);
    return box;
}

}  // namespace

CodeMethodDialog::CodeMethodDialog(const MethodInputs& inputs, std::string decimalSeparator, ErrorReporter& reporter,
                                   QWidget* parent)
    : QDialog(parent), inputs_(inputs), decimalSeparator_(std::move(decimalSeparator)), reporter_(reporter) {
    setObjectName("CodeMethodDialog");
    setWindowTitle(QString::fromUtf8("Коэффициенты ПУЭ-7"));

    voltageClass_ = choice("VoltageClass");
    // The enum value travels as item data, and accept() casts it back, so the order of the list
    // carries no meaning.
    for (const VoltageClassDefinition& definition : kVoltageClasses)
        voltageClass_->addItem(fromUtf8(definition.name), static_cast<int>(definition.voltageClass));
    voltageClass_->setCurrentIndex(voltageClass_->findData(static_cast<int>(inputs_.voltageClass)));
    multiCircuit_ = new QCheckBox(QString::fromUtf8("Двухцепные или многоцепные опоры"));
    multiCircuit_->setObjectName("MultiCircuit");
    multiCircuit_->setChecked(inputs_.multiCircuit);
    windRegionalFactor_ = numberEdit("WindRegionalFactor", inputs_.windRegionalFactor, decimalSeparator_);
    iceRegionalFactor_ = numberEdit("IceRegionalFactor", inputs_.iceRegionalFactor, decimalSeparator_);
    iceWindTemperature_ = choice("IceWindTemperature");
    for (double temperature : kIceWindTemperatures)
        iceWindTemperature_->addItem(QString::fromStdString(formatGeneral(temperature, decimalSeparator_)),
                                     temperature);
    // A value from the command line's range that the list lacks shows as itself.
    if (iceWindTemperature_->findData(inputs_.iceWindTemperature) < 0)
        iceWindTemperature_->addItem(
            QString::fromStdString(formatGeneral(inputs_.iceWindTemperature, decimalSeparator_)),
            inputs_.iceWindTemperature);
    // The lookup by value succeeds, because a temperature missing from the list was added just
    // above.
    iceWindTemperature_->setCurrentIndex(iceWindTemperature_->findData(inputs_.iceWindTemperature));
    highestTemperature_ = numberEdit("HighestTemperature", inputs_.highestTemperature, decimalSeparator_);
    lowestTemperature_ = numberEdit("LowestTemperature", inputs_.lowestTemperature, decimalSeparator_);

    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("Класс напряжения линии"), voltageClass_);
    form->addRow(QString(), multiCircuit_);
    form->addRow(QString::fromUtf8("γp по ветру (от 1 до 1,3)"), windRegionalFactor_);
    form->addRow(QString::fromUtf8("γp по гололёду (от 1 до 1,5)"), iceRegionalFactor_);
    form->addRow(QString::fromUtf8("Температура при гололёде и ветре, °C"), iceWindTemperature_);
    form->addRow(QString::fromUtf8("Наибольшая температура, °C (от +20 до +60)"), highestTemperature_);
    form->addRow(QString::fromUtf8("Наименьшая температура, °C (от -70 до -5)"), lowestTemperature_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName("Buttons");
    // Leads to the override below, so OK passes through the check before the dialog can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &CodeMethodDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CodeMethodDialog::reject);
    auto* layout = new QVBoxLayout(this);
    // The controls were created without a parent; adding the form to the dialog's own layout makes
    // them its children, which the dialog deletes.
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CodeMethodDialog::accept() {
    // Starts from the present inputs, so what has no control here, such as the method, is carried
    // over unchanged.
    MethodInputs typed = inputs_;
    try {
        typed.voltageClass = static_cast<VoltageClass>(voltageClass_->currentData().toInt());
        typed.multiCircuit = multiCircuit_->isChecked();
        // Throws EngineError on text that is no number, so the first bad field in reading order is
        // the one reported.
        const auto number = [this](const QLineEdit* edit) {
            return parseRealText(edit->text().toStdString(), decimalSeparator_);
        };
        typed.windRegionalFactor = number(windRegionalFactor_);
        typed.iceRegionalFactor = number(iceRegionalFactor_);
        typed.iceWindTemperature = iceWindTemperature_->currentData().toDouble();
        typed.highestTemperature = number(highestTemperature_);
        typed.lowestTemperature = number(lowestTemperature_);
        // Checked as the calculation by the code's method checks them.
        MethodInputs checked = typed;
        // The method is switched in a second copy, so the ranges are checked even if another
        // method is selected, while typed keeps the caller's choice.
        checked.method = CalculationMethod::pue7;
        checkMethodInputs(checked, decimalSeparator_);
    } catch (const EngineError& error) {
        reporter_.reportError(QString::fromStdString(error.message()));
        // Returning without calling QDialog::accept() leaves the dialog open with the text as
        // typed and inputs_ as it was.
        return;
    }
    // Stored before the base call, which ends the dialog with the Accepted result and lets the
    // caller go on to read inputs().
    inputs_ = typed;
    QDialog::accept();
}

}  // namespace cablesel::ui
