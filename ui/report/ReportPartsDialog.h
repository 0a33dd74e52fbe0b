#pragma once

#include <QDialog>

#include "report/ReportJob.h"

class QCheckBox;

namespace cablesel::ui {

// "Отчёт": which parts go in beside those every report has. The sag window
// needs a clearance, which the analysis options hold once the user has
// entered one (window "Подбор стрелы провиса"); the route needs the pole
// list of the window "Трасса".
class ReportPartsDialog : public QDialog {
    Q_OBJECT
public:
    // The route can go in once the job names a pole list.
    ReportPartsDialog(const ReportParts& parts, const ReportJob& job, QWidget* parent);

    ReportParts parts() const;

private:
    QCheckBox* stringing_ = nullptr;
    QCheckBox* sagWindow_ = nullptr;
    QCheckBox* spanProfile_ = nullptr;
    QCheckBox* route_ = nullptr;
};

}  // namespace cablesel::ui
