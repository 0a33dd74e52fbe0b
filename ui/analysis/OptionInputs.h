#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <QString>

#include "design/AnalysisOptions.h"

class QLineEdit;

namespace cablesel::ui {

// The inputs of an analysis window that hold analysis options of the
// design, each bound to its field. The texts are the user's; a field takes
// an input's number once the text reads as one.
class OptionInputs {
public:
    using RealField = double& (*)(AnalysisOptions&);
    using OptionalRealField = std::optional<double>& (*)(AnalysisOptions&);
    using IntegerField = int& (*)(AnalysisOptions&);
    using Field = std::variant<RealField, OptionalRealField, IntegerField>;

    // The input starts with the field's text.
    void add(QLineEdit* input, const QString& caption, Field field, const AnalysisOptions& options,
             std::string_view decimalSeparator);

    // Writes the fields' texts into the inputs: every one when `all`,
    // otherwise those whose field changed since the inputs last showed or
    // stored it (a text the user is typing elsewhere stays as it is).
    void show(const AnalysisOptions& options, bool all, std::string_view decimalSeparator);
    // Sets each field whose input reads as a number; the others keep theirs.
    void store(AnalysisOptions& options, std::string_view decimalSeparator);
    // Sets every field, in the order the inputs were added; raises the
    // engine's conversion error of the first input that does not read.
    void read(AnalysisOptions& options, std::string_view decimalSeparator) const;
    // The caption and the conversion error of the first input that does
    // not read; none when every input reads.
    std::optional<std::pair<QString, std::string>> unreadable(std::string_view decimalSeparator) const;

private:
    struct Binding {
        QLineEdit* input;
        QString caption;
        Field field;
    };

    std::vector<Binding> bindings_;
    // What the inputs last showed or stored.
    AnalysisOptions shown_;
};

// The required clearance and the ground's rise are the span's, kept with
// the sag window's options: its window and the span profile show the same.
std::optional<double>& clearanceOption(AnalysisOptions& options);
double& groundRiseOption(AnalysisOptions& options);

}  // namespace cablesel::ui
