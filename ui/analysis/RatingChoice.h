#pragma once

#include <optional>
#include <string_view>

#include <QComboBox>

#include "analysis/RatingTable.h"

namespace cablesel::ui {

// The ratings of the group to choose from, after the first item, the row
// the calculation selects (the analyses' default).
class RatingChoice : public QComboBox {
    Q_OBJECT
public:
    explicit RatingChoice(QWidget* parent);

    // The group's ratings from the table; the choice stays where the group
    // still has it, otherwise it returns to the calculation's row.
    void setRatings(const RatingTable& table, std::string_view decimalSeparator);

    // Chooses the rating (none: the calculation's row), also before the
    // group's ratings are known: they take it when they come.
    void choose(std::optional<double> rating);
    // The chosen rating, kN; none for the calculation's row.
    std::optional<double> chosen() const { return chosen_; }
    // Whether the analysis has a row to take: one chosen, or the one the
    // calculation selects. Raises AskInSummary, which asks for a rating,
    // when the calculation selected none and none is chosen.
    void requireRow() const;

private:
    void showChosen();

    std::optional<double> chosen_;
    bool calculationSelects_ = false;
};

}  // namespace cablesel::ui
