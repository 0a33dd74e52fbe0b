#include "report/ReportCharts.h"

#include <QGraphicsScene>
#include <QPainter>

namespace cablesel::report {
namespace {

// About 300 dots per inch on the printed page.
constexpr qreal kPixelsPerLayoutPixel = 3;

}  // namespace

ReportImage chartImage(std::unique_ptr<QChart> chart, const QString& name) {
    // A scene of its own, which deletes the chart with it; the charts need
    // the Qt Widgets application that the report runs in.
    const QSizeF drawn(kChartDrawnSize);
    QGraphicsScene scene;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setGeometry(QRectF(QPointF(0, 0), drawn));
    scene.addItem(chart.release());
    scene.setSceneRect(QRectF(QPointF(0, 0), drawn));

    // The picture's device pixel ratio makes it as wide as the page's text.
    const qreal laidOut = qreal(kChartLaidOutWidth) / drawn.width();
    QImage image((drawn * laidOut * kPixelsPerLayoutPixel).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(kPixelsPerLayoutPixel);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), drawn * laidOut), scene.sceneRect());
    painter.end();
    return {name, image};
}

QString imageHtml(const ReportImage& image) {
    const QSize size = image.image.deviceIndependentSize().toSize();
    return QStringLiteral("<p class=\"chart\"><img src=\"%1\" width=\"%2\" height=\"%3\"></p>\n")
        .arg(image.name)
        .arg(size.width())
        .arg(size.height());
}

}  // namespace cablesel::report
