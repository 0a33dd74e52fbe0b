#include "report/ReportPages.h"

#include <exception>
#include <functional>
#include <stdexcept>
#include <string_view>

#include <QBuffer>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "report/PageFlow.h"
#include "report/PageMarkup.h"
#include "report/TitleBlockPainter.h"

namespace cablesel::report {
namespace {

constexpr double kMillimetresPerInch = 25.4;
// Between the text and the title block below it, mm.
constexpr double kBlockGap = 3;

// mm: left, top, right, bottom. At the foot, the title block stands 5 mm
// above the sheet's edge, as the frame of GOST R 21.101 does.
const QMarginsF kA4Margins(20, 15, 15, 5);

double layoutPixels(double millimetres) { return millimetres * kLayoutDpi / kMillimetresPerInch; }

// Lays the report out once onto pages of this frame; with a painter, paints
// them too. Returns the number of pages.
int flowReport(const ReportDocument& report, const PageFrame& frame, QPainter* painter, double scale,
               const std::function<void(int)>& startPage) {
    PageFlow flow(frame, report.images, painter, scale, startPage);
    MarkupBlock block;
    for (std::size_t part = 0; part < report.bodyParts.size(); ++part) {
        const QString html = QString::fromUtf8(bodyPart(report, part));
        MarkupReader reader(html);
        while (reader.next(block)) flow.add(block);
    }
    return flow.pageCount();
}

// Hands what the PDF writer writes on to a sink. A sink that fails (a full
// disk) must not raise through Qt's writer: its error waits for the end.
class SinkDevice : public QIODevice {
public:
    explicit SinkDevice(const ByteSink& sink) : sink_(sink) { open(QIODevice::WriteOnly); }
    void raiseFailure() const {
        if (failure_) std::rethrow_exception(failure_);
    }

protected:
    qint64 readData(char* /*data*/, qint64 /*size*/) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (failure_) return -1;
        try {
            sink_(std::string_view(data, static_cast<std::size_t>(size)));
        } catch (...) {
            failure_ = std::current_exception();
            return -1;
        }
        return size;
    }

private:
    const ByteSink& sink_;
    std::exception_ptr failure_;
};

}  // namespace

QPageLayout reportPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kA4Margins, QPageLayout::Millimeter);
}

void printReport(const ReportDocument& report, QPagedPaintDevice& device) {
    const QPageLayout layout = device.pageLayout();
    const QRectF paintArea = layout.paintRectPixels(device.logicalDpiX());
    const double scale = device.logicalDpiX() / kLayoutDpi;
    const QSizeF area = paintArea.size() / scale;
    PageFrame frame;
    frame.width = area.width();
    frame.firstBottom = area.height() - layoutPixels(kFirstSheetBlockHeight + kBlockGap);
    frame.bottom = area.height() - layoutPixels(kSheetBlockHeight + kBlockGap);
    // Counted first, for "Листов M" on every sheet; nothing of the layout is
    // kept between the two runs, so a long report takes no more memory.
    const int pages = flowReport(report, frame, nullptr, scale, {});

    QPainter painter;
    if (!painter.begin(&device)) throw std::runtime_error("Не удалось начать печать отчёта");
    // The title blocks in the device's own units, their fonts sized for it.
    const double dotsPerMm = device.logicalDpiX() / kMillimetresPerInch;
    const auto blockArea = [&](double millimetres) {
        return QRectF(0, paintArea.height() - millimetres * dotsPerMm, paintArea.width(), millimetres * dotsPerMm);
    };
    const auto paintBlock = [&](int index) {
        painter.save();
        if (index == 0)
            paintFirstSheetBlock(painter, blockArea(kFirstSheetBlockHeight), dotsPerMm, report.titleBlock, pages);
        else
            paintSheetBlock(painter, blockArea(kSheetBlockHeight), dotsPerMm, report.titleBlock, index + 1, pages);
        painter.restore();
    };
    paintBlock(0);
    flowReport(report, frame, &painter, scale, [&](int index) {
        device.newPage();
        paintBlock(index);
    });
}

void writeReportPdf(const ReportDocument& report, const QString& creator, const ByteSink& sink) {
    SinkDevice device(sink);
    {
        QPdfWriter writer(&device);
        writer.setPageLayout(reportPageLayout());
        writer.setTitle(QString::fromUtf8(kReportTitle));
        writer.setCreator(creator);
        printReport(report, writer);
    }
    device.raiseFailure();
}

void writeReportHtml(const ReportDocument& report, const ByteSink& sink) {
    const auto put = [&](const QByteArray& bytes) {
        sink(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    };
    put(QStringLiteral("<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                       "<style>\n@page { size: A4; margin: 15mm 15mm 15mm 20mm; }\n%2</style>\n</head>\n<body>\n")
            .arg(QString::fromUtf8(kReportTitle), reportStyleSheet())
            .toUtf8());
    for (std::size_t part = 0; part < report.bodyParts.size(); ++part) {
        QByteArray body = bodyPart(report, part);
        for (const ReportImage& image : report.images) {
            const QByteArray source = "src=\"" + image.name.toUtf8() + "\"";
            if (!body.contains(source)) continue;
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.image.save(&buffer, "PNG");
            body.replace(source, "src=\"data:image/png;base64," + png.toBase64() + "\"");
        }
        put(body);
    }
    put(QByteArrayLiteral("</body>\n</html>\n"));
}

}  // namespace cablesel::report
