#pragma once

#include <memory>

#include <QWidget>

class QChart;
class QChartView;

namespace cablesel::ui {

class ErrorReporter;

// A chart, antialiased, with "Сохранить изображение…" (PNG) under it.
class ChartPanel : public QWidget {
    Q_OBJECT
public:
    // `name` is the chart's accessible name; `fileName` the suggested name
    // of its picture.
    ChartPanel(const QString& name, QString fileName, ErrorReporter& reporter, QWidget* parent);

    // Shows the chart in place of the one before.
    void setChart(std::unique_ptr<QChart> chart);
    QChart* chart() const;
    QChartView* view() const { return view_; }
    // The chart, then its button.
    QList<QWidget*> tabStops() const;

    // The chart as shown, as a PNG picture.
    QByteArray png() const;
    void saveImage();

private:
    QChartView* view_ = nullptr;
    QWidget* saveButton_ = nullptr;
    QString fileName_;
    QString folder_;
};

}  // namespace cablesel::ui
