/*
 * Asks which optional parts go into the report. The constructor sets the boxes from the parts
 * offered and disables those whose data the job lacks; after the dialog is accepted, parts() reads
 * the boxes back. Both sides keep to one rule: a part without its data is neither offered as
 * chosen nor returned as chosen.
 */
#include "ui/report/ReportPartsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cablesel::ui {
namespace {

// The box is made without a parent; the layout, already installed on the dialog, gives it one, so
// the dialog owns it and the returned pointer must not be deleted.
QCheckBox* addPart(QVBoxLayout* layout, const char* name, const char* text, bool checked) {
    auto* box = new QCheckBox(QString::fromUtf8(text));
    box->setObjectName(name);
    box->setChecked(checked);
    layout->addWidget(box);
    return box;
}

}  // namespace

ReportPartsDialog::ReportPartsDialog(const ReportParts& parts, const ReportJob& job, QWidget* parent)
    : QDialog(parent) {
    const AnalysisOptions& options = job.analysis;
    setObjectName("ReportPartsDialog");
    setWindowTitle(QString::fromUtf8("Отчёт"));
    auto* layout = new QVBoxLayout(this);
    auto* always = new QLabel(QString::fromUtf8(
        "В отчёт входят исходные данные, климатические коэффициенты, расчёт каждой проверенной строки каталога, "
        "итог выбора и все кабели группы. Добавить:"));
    always->setWordWrap(true);
    layout->addWidget(always);
    stringing_ = addPart(layout, "ReportStringing", "&Монтажная таблица", parts.stringing);
    const bool clearanceGiven = options.sagWindow.clearance.has_value();
    // A part wanted earlier starts unchecked if the clearance is now missing, so a disabled box
    // does not look chosen.
    sagWindow_ = addPart(layout, "ReportSagWindow", "&Подбор стрелы провиса", parts.sagWindow && clearanceGiven);
    sagWindow_->setEnabled(clearanceGiven);
    if (!clearanceGiven)
        sagWindow_->setToolTip(QString::fromUtf8(
            "Нужен требуемый габарит до земли: введите его в окне «Анализ» → «Подбор стрелы провиса»"));
    spanProfile_ = addPart(layout, "ReportSpanProfile", "П&рофиль пролёта", parts.spanProfile);
    const bool poleListOpen = !job.poleListFile.empty();
    // The same rule as for the sag window, with an open pole list in place of the clearance.
    route_ = addPart(layout, "ReportRoute", "&Трасса", parts.route && poleListOpen);
    route_->setEnabled(poleListOpen);
    if (poleListOpen) {
        // The path is kept in the file system's encoding and has to be decoded for display; only
        // the name is shown, without its folder.
        route_->setText(QString::fromUtf8("&Трасса по списку опор «%1»")
                            .arg(QFileInfo(QFile::decodeName(job.poleListFile.c_str())).fileName()));
    } else {
        route_->setToolTip(QString::fromUtf8("Нужен список опор: откройте его в окне «Анализ» → «Трасса…»"));
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("Показать отчёт"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("Отмена"));
    // accept() makes exec() return Accepted, which the caller checks before it reads parts().
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

ReportParts ReportPartsDialog::parts() const {
    ReportParts parts;
    parts.stringing = stringing_->isChecked();
    // The box must be enabled as well as checked, so a part whose data is missing stays out
    // whatever its check mark says.
    parts.sagWindow = sagWindow_->isEnabled() && sagWindow_->isChecked();
    parts.spanProfile = spanProfile_->isChecked();
    parts.route = route_->isEnabled() && route_->isChecked();
    return parts;
}

}  // namespace cablesel::ui
