/*
 * Builds pieces of the report's HTML as strings. The html() overloads escape text, while the
 * table, pairs and paragraph builders insert what they are given unchanged, so a caller escapes
 * plain text first and can pass markup on purpose. Both table builders form their rows through
 * rowHtml().
 */
#include "report/HtmlText.h"

namespace cablesel::report {
namespace {

QString rowHtml(const QStringList& cells, const char* cellTag) {
    QString row = QStringLiteral("<tr>");
    // The two-argument arg() fills both places in one pass, so a cell that itself contains %1
    // stays as it is; chained calls would replace it.
    for (const QString& cell : cells) row += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(cellTag), cell);
    return row + QStringLiteral("</tr>\n");
}

}  // namespace

QString html(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toHtmlEscaped();
}

QString html(const QString& text) { return text.toHtmlEscaped(); }

QString tableHtml(const QStringList& head, const QList<QStringList>& rows, const QString& tableClass) {
    QString table = QStringLiteral("<table class=\"grid %1\" width=\"100%\" cellspacing=\"0\" cellpadding=\"3\">\n")
                        .arg(tableClass);
    if (!head.isEmpty()) table += QStringLiteral("<thead>") + rowHtml(head, "th") + QStringLiteral("</thead>\n");
    for (const QStringList& row : rows) table += rowHtml(row, "td");
    return table + QStringLiteral("</table>\n");
}

QString pairsHtml(const QList<QStringList>& rows) {
    QString table = QStringLiteral("<table class=\"pairs\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">\n");
    for (const QStringList& row : rows) table += rowHtml(row, "td");
    return table + QStringLiteral("</table>\n");
}

QString paragraph(const QString& html, const QString& paragraphClass) {
    if (paragraphClass.isEmpty()) return QStringLiteral("<p>%1</p>\n").arg(html);
    return QStringLiteral("<p class=\"%1\">%2</p>\n").arg(paragraphClass, html);
}

}  // namespace cablesel::report
