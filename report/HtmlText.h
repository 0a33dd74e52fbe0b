#pragma once

#include <string_view>

#include <QString>
#include <QStringList>

namespace cablesel::report {

// Text as HTML shows it: every markup character escaped. Inputs and file
// names go into the report as they are typed, never as markup.
QString html(std::string_view text);
QString html(const QString& text);

// A table with a line around every cell, as wide as the page; the first
// row is its head (repeated on each page it spans).
QString tableHtml(const QStringList& head, const QList<QStringList>& rows, const QString& tableClass = {});

// A table of names and values without a head.
QString pairsHtml(const QList<QStringList>& rows);

QString paragraph(const QString& html, const QString& paragraphClass = {});

}  // namespace cablesel::report
