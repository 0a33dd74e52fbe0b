/*
 * Shows one QChart with a button below it that saves the chart's picture. The panel owns the view,
 * and the view owns the chart: setChart() swaps charts and frees the old one. A picture goes from
 * png(), which grabs the view as it stands, through saveImage(), which asks for a file and writes
 * the bytes there.
 */
#include "ui/analysis/ChartPanel.h"

#include <utility>

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "design/AtomicFile.h"
#include "ui/AskFileToSave.h"
#include "ui/ErrorReporter.h"

namespace cablesel::ui {

ChartPanel::ChartPanel(const QString& name, QString fileName, ErrorReporter& reporter, QWidget* parent)
    : QWidget(parent), fileName_(std::move(fileName)), folder_(QDir::homePath()) {
    view_ = new QChartView(this);
    view_->setObjectName("Chart");
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setAccessibleName(name);
    view_->setMinimumHeight(220);

    auto* save = new QPushButton(QString::fromUtf8("Сохранить изображение…"), this);
    save->setObjectName("SaveImage");
    connect(save, &QPushButton::clicked, this, reportingErrors(reporter, [this] { saveImage(); }));

    saveButton_ = save;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    layout->addLayout(buttons);
}

QList<QWidget*> ChartPanel::tabStops() const { return {view_, saveButton_}; }

void ChartPanel::setChart(std::unique_ptr<QChart> chart) {
    // The view gives up the chart it showed without deleting it.
    std::unique_ptr<QChart> previous(view_->chart());
    // The view owns the new chart from here on. The old one is deleted when `previous` goes out of
    // scope, after the view has let go of it.
    view_->setChart(chart.release());
}

QChart* ChartPanel::chart() const { return view_->chart(); }

QByteArray ChartPanel::png() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The grab paints the whole view at its present size, so a larger window gives a picture of
    // more pixels.
    view_->grab().save(&buffer, "PNG");
    return bytes;
}

void ChartPanel::saveImage() {
    const QString file = askFileToSave(window(), QString::fromUtf8("Сохранить изображение"), folder_, fileName_,
                                       QString::fromUtf8("Изображения PNG (*.png)"), "png");
    if (file.isEmpty()) return;
    // The next save starts in this folder; a cancelled dialog has returned before and leaves it as
    // it was.
    folder_ = QFileInfo(file).absolutePath();
    saveFileAtomically(QFile::encodeName(file).toStdString(), png().toStdString(), SpecialTarget::writeIntoDevice);
}

}  // namespace cablesel::ui
