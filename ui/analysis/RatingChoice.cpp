#include "ui/analysis/RatingChoice.h"

#include <algorithm>

#include "ui/analysis/AnalysisFormat.h"
#include "ui/analysis/AnalysisWindow.h"

namespace cablesel::ui {

RatingChoice::RatingChoice(QWidget* parent) : QComboBox(parent) {
    addItem(QString::fromUtf8("выбранная расчётом"));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(this, &QComboBox::activated, this, [this] {
        const QVariant rating = currentData();
        chosen_ = rating.isValid() ? std::optional(rating.toDouble()) : std::nullopt;
    });
}

void RatingChoice::setRatings(const RatingTable& table, std::string_view decimalSeparator) {
    QString selected = QString::fromUtf8("нет");
    calculationSelects_ = false;
    for (const RatingRow& row : table.rows)
        if (row.status == RatingStatus::selected) {
            selected = cutText(row.rating, decimalSeparator) + QString::fromUtf8(" кН");
            calculationSelects_ = true;
        }

    const QSignalBlocker quiet(this);
    clear();
    addItem(QString::fromUtf8("выбранная расчётом (%1)").arg(selected));
    for (const RatingRow& row : table.rows) {
        // The first row of a rating is the one the analyses take.
        if (findData(row.rating) >= 0) continue;
        addItem(cutText(row.rating, decimalSeparator) + QString::fromUtf8(" кН"), row.rating);
    }
    // A rating the group lacks gives way to the calculation's row.
    if (chosen_ && findData(*chosen_) < 0) chosen_.reset();
    showChosen();
}

void RatingChoice::choose(std::optional<double> rating) {
    chosen_ = rating;
    // The list may still be another group's, or none: the rating is kept
    // for the ratings to come and shown once they have it.
    const QSignalBlocker quiet(this);
    showChosen();
}

void RatingChoice::requireRow() const {
    if (!chosen_ && !calculationSelects_)
        throw AskInSummary(
            QString::fromUtf8("Расчёт не выбрал кабель: выберите номинал кабеля в списке «Марка "
                              "кабеля». Показан прежний результат."));
}

void RatingChoice::showChosen() { setCurrentIndex(chosen_ ? std::max(findData(*chosen_), 0) : 0); }

}  // namespace cablesel::ui
