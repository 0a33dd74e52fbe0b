#pragma once

#include <string>

#include <QDialog>

#include "engine/CalculationMethod.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace cablesel::ui {

class ErrorReporter;

// "Коэффициенты ПУЭ-7…": the inputs of the code's method. The numbers are
// typed with the user's separator; "OK" keeps the dialog open, with the
// engine's message in an error box, while one is no number or out of its
// range. The voltage class and the temperature of the cases with ice or wind
// are choices.
class CodeMethodDialog : public QDialog {
    Q_OBJECT
public:
    CodeMethodDialog(const MethodInputs& inputs, std::string decimalSeparator, ErrorReporter& reporter,
                     QWidget* parent = nullptr);

    // The inputs as accepted (the method itself as given).
    const MethodInputs& inputs() const { return inputs_; }

    void accept() override;

private:
    MethodInputs inputs_;
    std::string decimalSeparator_;
    ErrorReporter& reporter_;
    QComboBox* voltageClass_ = nullptr;
    QCheckBox* multiCircuit_ = nullptr;
    QLineEdit* windRegionalFactor_ = nullptr;
    QLineEdit* iceRegionalFactor_ = nullptr;
    QComboBox* iceWindTemperature_ = nullptr;
    QLineEdit* highestTemperature_ = nullptr;
    QLineEdit* lowestTemperature_ = nullptr;
};

}  // namespace cablesel::ui
