/*
 * Lets the user edit the report's title block. The form is driven by the table kTitleBlockFields:
 * the constructor makes one line per entry and keeps the lines in table order, and titleBlock()
 * walks them by the same index to build a new block. The block passed in is only read, so the
 * caller decides whether to take the result.
 */
#include "ui/report/TitleBlockDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cablesel::ui {
namespace {

// The captions the printed block abbreviates, written out in the dialog.
QString captionOf(const TitleBlockField& field) {
    // Held as a string_view so that the comparisons below compare characters, not pointers.
    const std::string_view key = field.key;
    if (key == "developer") return QString::fromUtf8("Разработал (Разраб.):");
    if (key == "checker") return QString::fromUtf8("Проверил (Пров.):");
    if (key == "normController") return QString::fromUtf8("Нормоконтроль (Н. контр.):");
    if (key == "approver") return QString::fromUtf8("Утвердил (Утв.):");
    // The remaining captions are used as they stand, with the colon added here.
    return QString::fromUtf8(field.caption) + QLatin1Char(':');
}

}  // namespace

TitleBlockDialog::TitleBlockDialog(const TitleBlock& block, QWidget* parent) : QDialog(parent) {
    setObjectName("TitleBlockDialog");
    setWindowTitle(QString::fromUtf8("Основная надпись"));
    auto* layout = new QVBoxLayout(this);
    auto* about = new QLabel(QString::fromUtf8(
        "Основная надпись отчёта по ГОСТ Р 21.101 для текстовых документов: полная — на первом листе, "
        "краткая с номером листа — на каждом следующем. Сохраняется вместе с расчётом."));
    about->setWordWrap(true);
    layout->addWidget(about);
    auto* form = new QFormLayout;
    for (const TitleBlockField& field : kTitleBlockFields) {
        // field.text is a pointer to a member of TitleBlock, so one loop serves every field, and a
        // new table entry gets its line without changes here.
        auto* line = new QLineEdit(QString::fromStdString(block.*field.text));
        line->setObjectName(QStringLiteral("TitleBlock_") + QLatin1String(field.key));
        auto* label = new QLabel(captionOf(field));
        label->setBuddy(line);
        form->addRow(label, line);
        // The position in lines_ must equal the field's index in the table, as titleBlock() relies
        // on it.
        lines_ << line;
    }
    // The date format hint goes to whichever field is last in the table, so the date has to stay
    // there.
    lines_.back()->setPlaceholderText(QString::fromUtf8("ДД.ММ.ГГГГ"));
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("ОК"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(480);
}

TitleBlock TitleBlockDialog::titleBlock() const {
    TitleBlock block;
    for (qsizetype i = 0; i < lines_.size(); ++i)
        block.*kTitleBlockFields[i].text = lines_[i]->text().trimmed().toStdString();
    return block;
}

}  // namespace cablesel::ui
