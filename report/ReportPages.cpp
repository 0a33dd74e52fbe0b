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
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

#include "report/ReportFont.h"
#include "report/TitleBlockPainter.h"

namespace cablesel::report {
namespace {

// The report is laid out at 96 dots per inch, as a browser lays out its
// HTML, whatever the device; the painter scales it onto the device.
constexpr double kLayoutDpi = 96;
constexpr double kMetresPerInch = 0.0254;
constexpr double kMillimetresPerInch = 25.4;
// Between the text and the title block below it, mm.
constexpr double kBlockGap = 3;

// mm: left, top, right, bottom. At the foot, the title block stands 5 mm
// above the sheet's edge, as the frame of GOST R 21.101 does.
const QMarginsF kA4Margins(20, 15, 15, 5);

double layoutPixels(double millimetres) { return millimetres * kLayoutDpi / kMillimetresPerInch; }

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

// The first sheet's block is taller than the others': what would reach into
// it goes to the second page, from the first paragraph or table that does.
// The text document has one page height, and this keeps it. Measured by the
// blocks of the root frame, which the layout lays out only as far as asked,
// so that a long report is not laid out twice: a table ends where the block
// after it (the document always has one) begins.
void keepFirstPageAbove(QTextDocument& document, double bottom) {
    const double pageHeight = document.pageSize().height();
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    QTextFrame* table = nullptr;  // the frame before the block at hand
    for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            table = frame;
            continue;
        }
        const QTextBlock block = it.currentBlock();
        const QRectF box = layout->blockBoundingRect(block);
        if (table != nullptr && box.top() > bottom) {
            QTextFrameFormat format = table->frameFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            table->setFrameFormat(format);
            break;
        }
        table = nullptr;
        if (box.top() >= pageHeight) return;
        if (box.bottom() <= bottom) continue;
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(block).setBlockFormat(format);
        break;
    }
    // The layout, stopped part way, does not lay out again all that the
    // break moves (blocks went missing from later pages): all of it anew.
    document.markContentsDirty(0, document.characterCount());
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
    const QSizeF page(area.width(), area.height() - layoutPixels(kSheetBlockHeight + kBlockGap));
    const std::unique_ptr<QTextDocument> document = textDocument(report, page);
    keepFirstPageAbove(*document, area.height() - layoutPixels(kFirstSheetBlockHeight + kBlockGap));
    const int pages = document->pageCount();

    QPainter painter;
    if (!painter.begin(&device)) throw std::runtime_error("Не удалось начать печать отчёта");
    // The title blocks in the device's own units, their fonts sized for it.
    const double dotsPerMm = device.logicalDpiX() / kMillimetresPerInch;
    const auto blockArea = [&](double millimetres) {
        return QRectF(0, paintArea.height() - millimetres * dotsPerMm, paintArea.width(), millimetres * dotsPerMm);
    };
    for (int index = 0; index < pages; ++index) {
        if (index > 0) device.newPage();
        painter.save();
        painter.scale(scale, scale);
        painter.translate(0, -index * page.height());
        document->drawContents(&painter, QRectF(QPointF(0, index * page.height()), page));
        painter.restore();
        if (index == 0)
            paintFirstSheetBlock(painter, blockArea(kFirstSheetBlockHeight), dotsPerMm, report.titleBlock, pages);
        else
            paintSheetBlock(painter, blockArea(kSheetBlockHeight), dotsPerMm, report.titleBlock, index + 1, pages);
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
