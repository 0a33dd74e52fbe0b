#pragma once

#include <QList>
#include <QString>

#include "report/ReportData.h"
#include "report/ReportSection.h"

namespace cablesel::report {

inline constexpr const char* kReportTitle = "Расчёт выбора самонесущего оптического кабеля";

// A report as HTML, with the pictures its <img> elements name, and the
// title block its pages carry; what the pages, the preview and the HTML
// file are made from.
struct ReportDocument {
    QString bodyHtml;
    QList<ReportImage> images;
    TitleBlock titleBlock;
};

ReportDocument makeReportDocument(const ReportData& data);

// The style of both the printed pages and the HTML file.
QString reportStyleSheet();

}  // namespace cablesel::report
