#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace cablesel::report {

// One numbered section of a report: its heading and its HTML. A new part of
// the report is one more function that makes its section, and its line in
// reportSections (ReportDocument.cpp).
struct ReportSection {
    QString title;
    QString body;
    bool newPage = false;  // starts on a page of its own
    // More of the section before it, without a heading: a long section is
    // made and kept a part at a time.
    bool continues = false;
};

// A picture of the report (a chart), which the HTML names by `name`; its
// device pixel ratio gives its size as laid out.
struct ReportImage {
    QString name;
    QImage image;
};

}  // namespace cablesel::report
