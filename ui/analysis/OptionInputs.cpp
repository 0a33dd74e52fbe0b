/*
 * Ties line edits to fields of AnalysisOptions through small accessor functions held in a variant.
 * std::visit calls the accessor, and the type of the field it returns picks the matching overload
 * of readInto() and textOf(). The snapshot `shown_` lets show() tell a field changed elsewhere
 * from a text the user is still typing; add(), show() and store() renew it, while read() and
 * unreadable() leave it alone.
 */
#include "ui/analysis/OptionInputs.h"

#include <QLineEdit>

#include "engine/EngineError.h"
#include "ui/analysis/AnalysisFormat.h"

namespace cablesel::ui {
namespace {

void readInto(const QLineEdit& input, std::string_view separator, double& value) { value = readReal(input, separator); }
void readInto(const QLineEdit& input, std::string_view separator, std::optional<double>& value) {
    value = readOptionalReal(input, separator);
}
void readInto(const QLineEdit& input, std::string_view, int& value) { value = readInteger(input); }

QString textOf(double value, std::string_view separator) { return generalText(value, separator); }
QString textOf(const std::optional<double>& value, std::string_view separator) {
    return value ? generalText(*value, separator) : QString();
}
QString textOf(int value, std::string_view) { return QString::number(value); }

// Whether the input's text reads as exactly this value.
template <typename Value>
bool shows(const QLineEdit& input, const Value& value, std::string_view separator) {
    // Compares numbers and not texts, so with a comma as separator "2,50" shows 2.5 and show()
    // need not rewrite it. A text that does not read shows no value.
    try {
        Value read{};
        readInto(input, separator, read);
        return read == value;
    } catch (const EngineError&) {
        return false;
    }
}

}  // namespace

std::optional<double>& clearanceOption(AnalysisOptions& options) { return options.sagWindow.clearance; }
double& groundRiseOption(AnalysisOptions& options) { return options.sagWindow.groundRise; }

void OptionInputs::add(QLineEdit* input, const QString& caption, Field field, const AnalysisOptions& options,
                       std::string_view decimalSeparator) {
    // The snapshot is replaced as a whole with each added input, so inputs added one after another
    // should get the same options.
    shown_ = options;
    std::visit([&](auto fieldOf) { input->setText(textOf(fieldOf(shown_), decimalSeparator)); }, field);
    bindings_.push_back({input, caption, field});
}

void OptionInputs::show(const AnalysisOptions& options, bool all, std::string_view decimalSeparator) {
    // The accessors take a non-const reference, hence the copy.
    AnalysisOptions now = options;
    for (const Binding& binding : bindings_) {
        std::visit(
            [&](auto fieldOf) {
                const auto& value = fieldOf(now);
                // If a field went from 3 to 4 elsewhere, its input is rewritten unless it already
                // reads as 4. An unchanged field leaves a half-typed text in place unless `all` is
                // set.
                if ((all || fieldOf(shown_) != value) && !shows(*binding.input, value, decimalSeparator))
                    binding.input->setText(textOf(value, decimalSeparator));
            },
            binding.field);
    }
    shown_ = options;
}

void OptionInputs::store(AnalysisOptions& options, std::string_view decimalSeparator) {
    for (const Binding& binding : bindings_) {
        std::visit(
            [&](auto fieldOf) {
                try {
                    // Reading goes into a copy, and the field is assigned after the whole text has
                    // read.
                    auto value = fieldOf(options);
                    readInto(*binding.input, decimalSeparator, value);
                    fieldOf(options) = value;
                } catch (const EngineError&) {
                    // Not a number (yet): the field keeps what it had.
                }
            },
            binding.field);
    }
    // What was just stored counts as shown, so a following show() with the same options rewrites
    // nothing unless `all` is set.
    shown_ = options;
}

// Writes straight into the fields: when an input throws, those before it in the list have already
// been set in `options`.
void OptionInputs::read(AnalysisOptions& options, std::string_view decimalSeparator) const {
    for (const Binding& binding : bindings_)
        std::visit([&](auto fieldOf) { readInto(*binding.input, decimalSeparator, fieldOf(options)); }, binding.field);
}

std::optional<std::pair<QString, std::string>> OptionInputs::unreadable(std::string_view decimalSeparator) const {
    // A scratch object takes the numbers; just the success or failure of each reading matters
    // here.
    AnalysisOptions options;
    for (const Binding& binding : bindings_) {
        try {
            std::visit([&](auto fieldOf) { readInto(*binding.input, decimalSeparator, fieldOf(options)); },
                       binding.field);
        } catch (const EngineError& error) {
            return std::pair(binding.caption, error.message());
        }
    }
    return std::nullopt;
}

}  // namespace cablesel::ui
