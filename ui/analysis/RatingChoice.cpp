#include "ui/analysis/RatingChoice.h"

#include "ui/analysis/AnalysisFormat.h"

namespace cablesel::ui {

RatingChoice::RatingChoice(QWidget* parent) : QComboBox(parent) {
    addItem(QString::fromUtf8("выбранная расчётом"));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void RatingChoice::setRatings(const RatingTable& table, std::string_view decimalSeparator) {
    const std::optional<double> before = chosen();
    QString selected = QString::fromUtf8("нет");
    for (const RatingRow& row : table.rows)
        if (row.status == RatingStatus::selected)
            selected = cutText(row.rating, decimalSeparator) + QString::fromUtf8(" кН");

    const QSignalBlocker quiet(this);
    clear();
    addItem(QString::fromUtf8("выбранная расчётом (%1)").arg(selected));
    for (const RatingRow& row : table.rows) {
        // The first row of a rating is the one the analyses take.
        if (findData(row.rating) >= 0) continue;
        addItem(cutText(row.rating, decimalSeparator) + QString::fromUtf8(" кН"), row.rating);
    }
    setCurrentIndex(before ? std::max(findData(*before), 0) : 0);
}

std::optional<double> RatingChoice::chosen() const {
    const QVariant rating = currentData();
    if (!rating.isValid()) return std::nullopt;
    return rating.toDouble();
}

}  // namespace cablesel::ui
