#include "cli/TextReport.h"

#include <optional>
#include <string>

#include "engine/NumberText.h"

namespace cablesel::cli {
namespace {

constexpr const char* kSagCaption = "Стрела провиса, м";
constexpr const char* kTensionCaption = "Растягивающая нагрузка, кН";

// One line of the report: indentation, caption and, for a value line, the
// field shown beside the caption.
struct ReportLine {
    int indent;
    const char* caption;
    std::optional<ResultField> field;
};

// "Результат выбора" after the verdict, then "Температуры и климатика".
const ReportLine kSelectionTab[] = {
    {1, "Режим: максимальный ветер и максимальный гололед", {}},
    {1, "Максимальное время действия: не более 15 ч. с повторяемостью раз в 25 лет", {}},
    {2, "Максимальная стрела провиса, м", ResultField::maxSag},
    {2, "Максимальная растягивающая нагрузка кН", ResultField::maxTension},
    {1, "Температура плюс 5 без ветра и гололеда", {}},
    {2, kSagCaption, ResultField::plus5Sag},
    {2, kTensionCaption, ResultField::plus5Tension},
    {1, "Длительно допустимая растягивающая нагрузка, кН", ResultField::longTermLoad},
};

const ReportLine kTemperatureTab[] = {
    {1, "Ветер и гололед отсутствуют", {}},
    {2, "Максимальная температура: плюс 50 С", {}},
    {3, kSagCaption, ResultField::plus50Sag},
    {3, kTensionCaption, ResultField::plus50Tension},
    {2, "Минимальная температура: минус 50 С", {}},
    {3, kSagCaption, ResultField::minus50Sag},
    {3, kTensionCaption, ResultField::minus50Tension},
    {1, "Температура: минус 5 С", {}},
    {2, "Максимальный гололед без ветра", {}},
    {3, kSagCaption, ResultField::iceOnlySag},
    {3, kTensionCaption, ResultField::iceOnlyTension},
    {2, "Максимальный ветер без гололеда", {}},
    {3, kSagCaption, ResultField::windOnlySag},
    {3, kTensionCaption, ResultField::windOnlyTension},
};

template <size_t N>
void writeLines(std::ostream& out, const ReportLine (&lines)[N], const Outcome& outcome, std::string_view separator) {
    for (const ReportLine& line : lines) {
        out << std::string(static_cast<size_t>(line.indent) * 2, ' ') << line.caption;
        if (line.field) {
            const auto& value = outcome.handed[static_cast<size_t>(*line.field)];
            out << ':';
            if (value) out << ' ' << formatCutValue(*value, separator);
        }
        out << '\n';
    }
}

}  // namespace

void writeTextReport(std::ostream& out, const Outcome& outcome, std::string_view decimalSeparator) {
    out << "Результат выбора\n";
    if (!outcome.verdicts.empty()) out << "  " << outcome.verdicts.back() << '\n';
    writeLines(out, kSelectionTab, outcome, decimalSeparator);
    out << "\nТемпературы и климатика\n";
    writeLines(out, kTemperatureTab, outcome, decimalSeparator);
}

}  // namespace cablesel::cli
