#include "report/QuantityHtml.h"

#include "report/HtmlText.h"

namespace cablesel::report {

namespace {

// Broken over lines as the windows break their headers, and nowhere else:
// left to itself, the page's layout squeezes a column of short numbers
// until its head's words break between letters.
// A little narrower than the windows': ten columns share the width of A4.
constexpr std::size_t kPageHeaderLineWidth = 10;

QString brokenHtml(std::string_view header) {
    QStringList lines;
    for (const std::string& line : wrappedHeader(header, kPageHeaderLineWidth)) lines << html(line);
    return QStringLiteral("<p style=\"white-space: nowrap\">") + lines.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

}  // namespace

QString headHtml(const Quantity& quantity) { return brokenHtml(quantityHeader(quantity)); }

QString headHtml(std::string_view header) { return brokenHtml(header); }

QStringList headsHtml(std::initializer_list<const Quantity*> quantities) {
    QStringList heads;
    for (const Quantity* quantity : quantities) heads << headHtml(*quantity);
    return heads;
}

QString headHtml(const Quantity& quantity, const QString& of) {
    QString last = of;
    if (!quantity.unit.empty()) last += QStringLiteral(", ") + html(quantity.unit);
    return brokenHtml(quantity.name) + QStringLiteral("<p style=\"white-space: nowrap\">") + last +
           QStringLiteral("</p>");
}

QString symbolHtml(const Quantity& quantity) {
    QString symbol = html(quantity.symbol);
    if (!quantity.index.empty()) symbol += QStringLiteral("<sub>") + html(quantity.index) + QStringLiteral("</sub>");
    return symbol;
}

}  // namespace cablesel::report
