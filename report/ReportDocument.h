#pragma once

#include <vector>

#include <QByteArray>
#include <QList>
#include <QString>

#include "report/ReportData.h"
#include "report/ReportSection.h"

namespace cablesel::report {

inline constexpr const char* kReportTitle = "Расчёт выбора самонесущего оптического кабеля";

// A report as HTML, with the pictures its <img> elements name, and the
// title block its pages carry; what the pages, the preview and the HTML
// file are made from. The HTML is kept in parts, its heading and then each
// section, in UTF-8 and compressed (bodyPart gives one back): the note of a
// long route runs to tens of megabytes of HTML, read part by part.
struct ReportDocument {
    std::vector<QByteArray> bodyParts;
    QList<ReportImage> images;
    TitleBlock titleBlock;
};

ReportDocument makeReportDocument(const ReportData& data);

// The HTML of one part of the document's body, in UTF-8.
QByteArray bodyPart(const ReportDocument& document, std::size_t part);

// The style of both the printed pages and the HTML file.
QString reportStyleSheet();

}  // namespace cablesel::report
