/*
 * Builds a stacked bar chart with one category per table row and a line at 100 %. Bars, categories
 * and limit line are matched by row index alone, so the sets and the category names are both built
 * in table order. The bars come first, and the highest utilisation noted while filling them then
 * sizes the value axis.
 */
#include "charts/RatingChart.h"

#include <algorithm>
#include <vector>

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

#include "charts/ChartStyle.h"

namespace cablesel::charts {
namespace {

struct StatusLook {
    RatingStatus status;
    QColor colour;
};

// One bar set per status, so that each bar takes its status's colour: a
// row's value stands in its own set and 0 in the others.
const StatusLook kStatusLooks[] = {
    {RatingStatus::selected, QColor(0x2e, 0x8b, 0x57)},
    {RatingStatus::passes, QColor(0x46, 0x82, 0xb4)},
    {RatingStatus::fails, QColor(0xc0, 0x39, 0x2b)},
};

const QColor kLimitColour(0x8b, 0x00, 0x00);

// Category names must differ; a rating that repeats (a faulty catalogue)
// gets its position added.
QStringList categoriesOf(const RatingTable& table, std::string_view separator) {
    // The formatted text is compared, so two ratings that cut writes alike also count as repeats.
    // A repeat in the fourth row finds three names before it and gets " (4)".
    QStringList categories;
    for (const RatingRow& row : table.rows) {
        QString name = cut(quantities::rating, row.rating, separator) + QString::fromUtf8(" кН");
        if (categories.contains(name)) name += QString(" (%1)").arg(categories.size() + 1);
        categories << name;
    }
    return categories;
}

}  // namespace

std::unique_ptr<QChart> createUtilisationChart(const RatingTable& table, std::string_view decimalSeparator) {
    auto chart = newChart(QString::fromUtf8("Загрузка по маркам кабеля: расчётное натяжение в % допустимой нагрузки"),
                          decimalSeparator);

    auto* bars = new QStackedBarSeries;
    // Starting from 100 keeps the limit line in range: a highest bar of 80 still gives an upper
    // end of 105, one of 140 gives 147.
    double highest = 100;
    for (const StatusLook& look : kStatusLooks) {
        const bool present = std::any_of(table.rows.begin(), table.rows.end(),
                                         [&](const RatingRow& row) { return row.status == look.status; });
        // A status that no row has would otherwise leave an empty entry in the legend.
        if (!present) continue;
        // Named as the table names the status.
        const std::string_view legend = ratingStatusCaption(look.status);
        auto* set = new QBarSet(QString::fromUtf8(legend.data(), static_cast<qsizetype>(legend.size())));
        set->setColor(look.colour);
        set->setBorderColor(look.colour.darker(130));
        // Each set needs a value for every row, zeros included: leaving one out would shift the
        // later bars under the wrong rating.
        for (const RatingRow& row : table.rows) {
            *set << (row.status == look.status ? row.utilisationPercent : 0.0);
            if (row.status == look.status) highest = std::max(highest, row.utilisationPercent);
        }
        bars->append(set);
    }
    bars->setBarWidth(0.6);
    chart->addSeries(bars);

    auto* ratings = new QBarCategoryAxis;
    ratings->setTitleText(QString::fromUtf8("Номинальная нагрузка кабеля, кН"));
    ratings->append(categoriesOf(table, decimalSeparator));
    chart->addAxis(ratings, Qt::AlignBottom);
    bars->attachAxis(ratings);
    QValueAxis* utilisation = addValueAxis(*chart, titleOf(quantities::utilisation), Qt::AlignLeft);
    setNiceRange(*utilisation, 0, highest * 1.05);
    bars->attachAxis(utilisation);

    // Across the whole width of the category axis.
    const double n = static_cast<double>(table.rows.size());
    QLineSeries* limit = addLine(*chart, QString::fromUtf8("100 % — допустимая нагрузка"), referencePen(kLimitColour),
                                 ratings, utilisation);
    // Bars are centred on 0, 1, 2 and so on, half a category reaching out on each side: for 4 rows
    // the line runs from -0.5 to 3.5.
    limit->append(-0.5, 100);
    limit->append(n - 0.5, 100);
    return chart;
}

}  // namespace cablesel::charts
