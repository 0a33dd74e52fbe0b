#pragma once

#include <cstddef>
#include <string_view>

#include <QList>
#include <QString>
#include <QStringList>

#include "analysis/Route.h"

class QStandardItem;

namespace cablesel::ui {

// What one table of the route window shows: its headers (which may break
// over lines with "\n") and its rows, values as the main window shows them.
struct TableContent {
    QStringList headers;
    QList<QList<QStandardItem*>> rows;
};

// Each section: its poles and the lines of the file they stand on, ruling
// and largest span, suspension height, the rating at the ruling span with
// the calculation's verdict, and the rating at the largest span. The
// governing section is marked, a section without a cable fails.
TableContent routeSectionsTable(const Route& route, std::string_view decimalSeparator);

// Each span: its section and poles, length, both suspension heights, ground
// rise, largest vertical sag, clearance, the required clearance and whether
// it holds; a span that fails stands out.
TableContent routeSpansTable(const Route& route, std::string_view decimalSeparator);

// The stringing table of one section at its ruling span, with the sag of
// each of its spans; no rows when the section has none.
TableContent sectionStringingTable(const Route& route, std::size_t section, std::string_view decimalSeparator);

// The line as a whole: its counts, each section's rating, the governing
// rating and the spans that fail the clearance.
TableContent routeSummaryTable(const Route& route, std::string_view decimalSeparator);

// "А1 — А4", the poles at the ends of a section or of a span.
QString polesText(const Route& route, std::size_t fromPole, std::size_t toPole);

}  // namespace cablesel::ui
