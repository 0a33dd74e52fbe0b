#include "report/TitleBlockPainter.h"

#include <QFontMetricsF>
#include <QPainter>

#include "report/ReportDocument.h"
#include "report/ReportFont.h"

namespace cablesel::report {
namespace {

// The grid of GOST R 21.101, mm: rows of 5; the left part's columns "Изм.",
// "Кол.уч.", "Лист", "№ док.", "Подп.", "Дата"; on the first sheet the
// columns "Стадия", "Лист", "Листов" at the right.
constexpr double kRow = 5;
constexpr double kChangeColumns[] = {0, 7, 17, 27, 37, 48, 62};
constexpr double kLeftWidth = 62;
constexpr double kStageColumns[] = {15, 15, 20};
constexpr double kStageWidth = 50;
constexpr double kSheetColumnWidth = 40;  // "Лист N / Листов M" of the short block
constexpr double kThickLine = 0.5;        // mm, the outline and the main lines
constexpr double kThinLine = 0.18;        // mm
constexpr double kPadding = 0.8;          // mm, between a line and a cell's text

const char* const kChangeHeadings[] = {"Изм.", "Кол.уч.", "Лист", "№ док.", "Подп.", "Дата"};

// Draws in mm from the block's top left corner.
class BlockCanvas {
public:
    BlockCanvas(QPainter& painter, const QRectF& area, double dotsPerMm)
        : painter_(painter), origin_(area.topLeft()), scale_(dotsPerMm) {}

    QRectF rect(double x, double y, double width, double height) const {
        return {origin_.x() + x * scale_, origin_.y() + y * scale_, width * scale_, height * scale_};
    }
    void line(double x1, double y1, double x2, double y2, double width) {
        painter_.setPen(QPen(Qt::black, width * scale_, Qt::SolidLine, Qt::FlatCap));
        painter_.drawLine(rect(x1, y1, 0, 0).topLeft(), rect(x2, y2, 0, 0).topLeft());
    }
    void outline(double width, double height) {
        painter_.setPen(QPen(Qt::black, kThickLine * scale_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(rect(0, 0, width, height));
    }
    // One line of text, cut with "…" where it does not fit.
    void text(double x, double y, double width, double height, const QString& text, double points,
              Qt::Alignment alignment = Qt::AlignCenter, bool bold = false) {
        QFont font = reportFont(points);
        font.setBold(bold);
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        const QRectF box = rect(x + kPadding, y, width - 2 * kPadding, height);
        const QString shown = QFontMetricsF(font, painter_.device()).elidedText(text, Qt::ElideRight, box.width());
        painter_.drawText(box, static_cast<int>(alignment | Qt::AlignVCenter), shown);
    }
    // One line of text that must be read whole, such as the sheet numbers:
    // set smaller where it does not fit, never cut.
    void wholeText(double x, double y, double width, double height, const QString& text, double points) {
        const QFontMetricsF metrics(reportFont(points), painter_.device());
        const double room = (width - 2 * kPadding) * scale_;
        const double needed = metrics.horizontalAdvance(text);
        // A hair smaller than exact, so that rounding never cuts it after all.
        constexpr double kMargin = 0.98;
        this->text(x, y, width, height, text, needed > room ? points * kMargin * room / needed : points);
    }
    // Text that wraps within its cell, clipped to it.
    void paragraph(double x, double y, double width, double height, const QString& text, double points) {
        painter_.setFont(reportFont(points));
        painter_.setPen(Qt::black);
        painter_.drawText(rect(x + kPadding, y + kPadding / 2, width - 2 * kPadding, height - kPadding),
                          Qt::AlignCenter | Qt::TextWordWrap, text);
    }

private:
    QPainter& painter_;
    QPointF origin_;
    double scale_;
};

QString textOf(const std::string& utf8) { return QString::fromStdString(utf8); }

// The grid of the changes: `rows` rows, the last one with the headings.
void paintChangeRows(BlockCanvas& canvas, int rows) {
    for (int row = 1; row < rows; ++row)
        canvas.line(0, row * kRow, kLeftWidth, row * kRow, row == rows - 1 ? kThickLine : kThinLine);
    for (std::size_t column = 1; column + 1 < std::size(kChangeColumns); ++column)
        canvas.line(kChangeColumns[column], 0, kChangeColumns[column], rows * kRow, kThickLine);
    for (std::size_t column = 0; column + 1 < std::size(kChangeColumns); ++column)
        canvas.text(kChangeColumns[column], (rows - 1) * kRow, kChangeColumns[column + 1] - kChangeColumns[column],
                    kRow, QString::fromUtf8(kChangeHeadings[column]), 5.5);
}

}  // namespace

void paintFirstSheetBlock(QPainter& painter, const QRectF& area, double dotsPerMm, const TitleBlock& block,
                          int sheets) {
    painter.save();
    BlockCanvas canvas(painter, area, dotsPerMm);
    const double width = area.width() / dotsPerMm;
    const double height = kFirstSheetBlockHeight;
    constexpr int kChangeRows = 3;
    const double top = kChangeRows * kRow;  // where the signatures and the right part's lower half begin
    paintChangeRows(canvas, kChangeRows);

    // The signatures: a caption over "Изм." and "Кол.уч.", the name over
    // "Лист" and "№ док.", then "Подп." left blank and "Дата".
    const struct {
        const char* caption;
        const std::string* name;
    } signatures[] = {
        {"Разраб.", &block.developer},        {"Пров.", &block.checker}, {"", nullptr},
        {"Н. контр.", &block.normController}, {"Утв.", &block.approver},
    };
    for (std::size_t row = 0; row < std::size(signatures); ++row) {
        const double y = top + static_cast<double>(row) * kRow;
        if (row > 0) canvas.line(0, y, kLeftWidth, y, kThinLine);
        canvas.text(0, y, kChangeColumns[2], kRow, QString::fromUtf8(signatures[row].caption), 6.5, Qt::AlignLeft);
        if (signatures[row].name == nullptr) continue;
        canvas.text(kChangeColumns[2], y, kChangeColumns[4] - kChangeColumns[2], kRow, textOf(*signatures[row].name),
                    6.5, Qt::AlignLeft);
        if (!signatures[row].name->empty())
            canvas.text(kChangeColumns[5], y, kChangeColumns[6] - kChangeColumns[5], kRow, textOf(block.date), 5.5);
    }
    for (const int column : {2, 4, 5})
        canvas.line(kChangeColumns[column], top, kChangeColumns[column], height, kThickLine);

    // The right part: the designation above; below it the object and the
    // document's name, then the stage and the sheets over the organisation.
    canvas.line(kLeftWidth, 0, kLeftWidth, height, kThickLine);
    canvas.line(kLeftWidth, top, width, top, kThickLine);
    canvas.text(kLeftWidth, 0, width - kLeftWidth, top, textOf(block.designation), 12, Qt::AlignCenter, true);
    const double stageLeft = width - kStageWidth;
    canvas.line(stageLeft, top, stageLeft, height, kThickLine);
    QString name = textOf(block.object);
    if (!name.isEmpty()) name += QLatin1Char('\n');
    name += QString::fromUtf8(kReportTitle);
    canvas.paragraph(kLeftWidth, top, stageLeft - kLeftWidth, height - top, name, 8);

    const QString stageHeadings[] = {QString::fromUtf8("Стадия"), QString::fromUtf8("Лист"),
                                     QString::fromUtf8("Листов")};
    const QString stageValues[] = {textOf(block.stage), QStringLiteral("1"), QString::number(sheets)};
    double x = stageLeft;
    for (std::size_t column = 0; column < std::size(kStageColumns); ++column) {
        if (column > 0) canvas.line(x, top, x, top + 2 * kRow, kThickLine);
        canvas.text(x, top, kStageColumns[column], kRow, stageHeadings[column], 6);
        canvas.text(x, top + kRow, kStageColumns[column], kRow, stageValues[column], 7);
        x += kStageColumns[column];
    }
    canvas.line(stageLeft, top + kRow, width, top + kRow, kThickLine);
    canvas.line(stageLeft, top + 2 * kRow, width, top + 2 * kRow, kThickLine);
    canvas.paragraph(stageLeft, top + 2 * kRow, kStageWidth, height - top - 2 * kRow, textOf(block.organisation), 7.5);
    canvas.outline(width, height);
    painter.restore();
}

void paintSheetBlock(QPainter& painter, const QRectF& area, double dotsPerMm, const TitleBlock& block, int sheet,
                     int sheets) {
    painter.save();
    BlockCanvas canvas(painter, area, dotsPerMm);
    const double width = area.width() / dotsPerMm;
    const double height = kSheetBlockHeight;
    paintChangeRows(canvas, 3);
    canvas.line(kLeftWidth, 0, kLeftWidth, height, kThickLine);
    const double sheetLeft = width - kSheetColumnWidth;
    canvas.line(sheetLeft, 0, sheetLeft, height, kThickLine);
    canvas.text(kLeftWidth, 0, sheetLeft - kLeftWidth, 2 * kRow, textOf(block.designation), 11, Qt::AlignCenter, true);
    canvas.text(kLeftWidth, 2 * kRow, sheetLeft - kLeftWidth, kRow, QString::fromUtf8(kReportTitle), 6);
    canvas.wholeText(sheetLeft, 0, kSheetColumnWidth, height,
                     QString::fromUtf8("Лист %1 / Листов %2").arg(sheet).arg(sheets), 8);
    canvas.outline(width, height);
    painter.restore();
}

}  // namespace cablesel::report
