#pragma once

#include <QDialog>

#include "design/TitleBlock.h"

class QLineEdit;

namespace cablesel::ui {

// "Основная надпись": the texts of the report's title block, one line each,
// in the order of kTitleBlockFields. Each line is named "TitleBlock_" and
// the field's key.
class TitleBlockDialog : public QDialog {
    Q_OBJECT
public:
    TitleBlockDialog(const TitleBlock& block, QWidget* parent);

    TitleBlock titleBlock() const;

private:
    QList<QLineEdit*> lines_;  // as kTitleBlockFields
};

}  // namespace cablesel::ui
