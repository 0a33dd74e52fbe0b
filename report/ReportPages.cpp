#include "report/ReportPages.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

namespace cablesel::report {
namespace {

// The report is laid out at 96 dots per inch, as a browser lays out its
// HTML, whatever the device; the painter scales it onto the device.
constexpr double kLayoutDpi = 96;
constexpr double kMetresPerInch = 0.0254;
// Room at the foot of each page for its footer, in layout pixels.
constexpr double kFooterHeight = 28;

const QMarginsF kA4Margins(20, 15, 15, 15);  // mm: left, top, right, bottom

QFont reportFont(double points) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    // Advances as designed, not as hinted for a screen: the text is scaled
    // onto the device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Where the document measures its text: a 96-dpi image, so that the pages
// break at the same places on every machine and device.
QImage& layoutDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMetre = static_cast<int>(std::lround(kLayoutDpi / kMetresPerInch));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

std::unique_ptr<QTextDocument> textDocument(const ReportDocument& report, QSizeF pageSize) {
    auto document = std::make_unique<QTextDocument>();
    document->documentLayout()->setPaintDevice(&layoutDevice());
    document->setUseDesignMetrics(true);
    document->setDefaultFont(reportFont(9));
    document->setDefaultStyleSheet(reportStyleSheet());
    for (const ReportImage& image : report.images)
        document->addResource(QTextDocument::ImageResource, QUrl(image.name), image.image);
    document->setDocumentMargin(0);
    document->setPageSize(pageSize);
    document->setHtml(report.bodyHtml);
    return document;
}

}  // namespace

QPageLayout reportPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kA4Margins, QPageLayout::Millimeter);
}

void printReport(const ReportDocument& report, QPagedPaintDevice& device) {
    const QPageLayout layout = device.pageLayout();
    const QRectF paintArea = layout.paintRectPixels(device.logicalDpiX());
    const double scale = device.logicalDpiX() / kLayoutDpi;
    const QSizeF area = paintArea.size() / scale;
    const QSizeF page(area.width(), area.height() - kFooterHeight);
    const std::unique_ptr<QTextDocument> document = textDocument(report, page);
    const int pages = document->pageCount();

    QPainter painter;
    if (!painter.begin(&device)) throw std::runtime_error("Не удалось начать печать отчёта");
    // The footer in the device's own units, with its font sized for it.
    const QRectF footer(0, paintArea.height() - kFooterHeight / 2 * scale, paintArea.width(),
                        kFooterHeight / 2 * scale);
    const QFont footerFont = reportFont(7.5);
    for (int index = 0; index < pages; ++index) {
        if (index > 0) device.newPage();
        painter.save();
        painter.scale(scale, scale);
        painter.translate(0, -index * page.height());
        document->drawContents(&painter, QRectF(QPointF(0, index * page.height()), page));
        painter.restore();
        painter.save();
        painter.setFont(footerFont);
        painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 0));
        painter.drawLine(footer.topLeft(), footer.topRight());
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, QString::fromUtf8(kReportTitle));
        painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom,
                         QString::fromUtf8("страница %1 из %2").arg(index + 1).arg(pages));
        painter.restore();
    }
}

QByteArray reportPdf(const ReportDocument& report, const QString& creator) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(reportPageLayout());
        writer.setTitle(QString::fromUtf8(kReportTitle));
        writer.setCreator(creator);
        printReport(report, writer);
    }
    return bytes;
}

QByteArray reportHtml(const ReportDocument& report) {
    QString body = report.bodyHtml;
    for (const ReportImage& image : report.images) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.image.save(&buffer, "PNG");
        body.replace(QStringLiteral("src=\"%1\"").arg(image.name),
                     QStringLiteral("src=\"data:image/png;base64,%1\"").arg(QString::fromLatin1(png.toBase64())));
    }
    const QString page =
        QStringLiteral(
            "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
            "<style>\n@page { size: A4; margin: 15mm 15mm 15mm 20mm; }\n%2</style>\n</head>\n"
            "<body>\n%3</body>\n</html>\n")
            .arg(QString::fromUtf8(kReportTitle), reportStyleSheet(), body);
    return page.toUtf8();
}

}  // namespace cablesel::report
