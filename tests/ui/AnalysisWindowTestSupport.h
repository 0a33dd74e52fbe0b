#pragma once

// What the tests of the analysis windows share: the main window they open
// from, the numbers as it shows them under the regional settings of the
// test, the cells of a result table, and the main window's input texts as
// the engine gets them.
#include <memory>
#include <string>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStringList>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "engine/CableType.h"
#include "engine/Calculation.h"
#include "engine/InputTexts.h"
#include "engine/NumberText.h"
#include "engine/Quantities.h"
#include "tests/ui/AnalysisWindowsSupport.h"
#include "ui/AnalysisMenu.h"
#include "ui/ErrorReporter.h"
#include "ui/Unit1.h"
#include "ui/analysis/ResultTable.h"

namespace cablesel::testing {

inline std::string separator() { return decimalSeparator(); }
inline CalculationOptions options() { return {separator(), {}}; }

inline QString cut(double value) { return QString::fromStdString(formatCutValue(value, separator())); }

// A value as its quantity's column shows it.
inline QString shown(const Quantity& quantity, double value) {
    return QString::fromStdString(quantityText(quantity, value, separator()));
}

// A column's headers as the quantity table gives them, on one line each.
inline QStringList headersOf(const ui::ResultTable& table) {
    QStringList headers;
    for (int column = 0; column < table.model()->columnCount(); ++column)
        headers << table.model()->headerData(column, Qt::Horizontal).toString().replace(u'\n', u' ');
    return headers;
}

inline QStringList quantityHeaders(std::initializer_list<const Quantity*> quantities) {
    QStringList headers;
    for (const Quantity* quantity : quantities) headers << QString::fromStdString(quantityHeader(*quantity));
    return headers;
}

inline QStringList rowOf(const ui::ResultTable& table, int row) {
    QStringList cells;
    for (int column = 0; column < table.model()->columnCount(); ++column)
        cells << table.model()->index(row, column).data().toString();
    return cells;
}

// Each row with its cells joined by "|".
inline QStringList tableOf(const ui::ResultTable& table) {
    QStringList rows;
    for (int row = 0; row < table.model()->rowCount(); ++row) rows << rowOf(table, row).join(u'|');
    return rows;
}

// The main window's eight input texts as the engine gets them.
inline InputTexts mainInputTexts(const QWidget& form) {
    const auto edit = [&](const char* name) { return form.findChild<QLineEdit*>(name)->text().toStdString(); };
    const auto combo = [&](const char* name) { return form.findChild<QComboBox*>(name)->currentText().toStdString(); };
    InputTexts texts;
    texts.span = edit("Edit1");
    texts.sagPercent = edit("Edit2");
    texts.windRegion = combo("ComboBox3");
    texts.icingRegion = combo("ComboBox2");
    texts.cableType = combo("ComboBox4");
    texts.fibreCount = edit("Edit3");
    texts.terrain = combo("ComboBox1");
    texts.suspensionHeight = edit("Edit18");
    return texts;
}

// The main window of one test, shown, with the analysis windows linked in
// and a folder of the shipped catalogues as the working directory while it
// lives.
class AnalysisTestMainWindow {
public:
    AnalysisTestMainWindow() : startFolder_(QDir::currentPath()) {
        if (!catalogues_.isValid()) qFatal("no folder for the catalogues");
        for (const CableTypeDefinition& type : kCableTypes) {
            const QString file = type.catalogue.fileName;
            if (!QFile::copy(QStringLiteral(CABLESEL_SHIPPED_DATA_DIR "/") + file, catalogues_.filePath(file)))
                qFatal("cannot copy the catalogue %s", qPrintable(file));
        }
        QDir::setCurrent(catalogues_.path());
        form_ = std::make_unique<TForm1>(reporter_);
        form_->findChild<ui::AnalysisMenu*>()->setPluginSource(
            [this]() -> ui::AnalysisWindowsPlugin& { return linked_; });
        form_->show();
        if (!QTest::qWaitForWindowExposed(form_.get())) qFatal("the main window did not show");
    }
    ~AnalysisTestMainWindow() {
        form_.reset();
        QDir::setCurrent(startFolder_);
    }
    AnalysisTestMainWindow(const AnalysisTestMainWindow&) = delete;
    AnalysisTestMainWindow& operator=(const AnalysisTestMainWindow&) = delete;

    TForm1* form() const { return form_.get(); }

    // What the main window shows, to see that an analysis changed nothing.
    QStringList state() const {
        QStringList state = {form_->findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName(),
                             form_->findChild<QLabel*>("Label11")->text()};
        for (const QLineEdit* edit : form_->findChildren<QLineEdit*>(QRegularExpression("^Edit\\d+$")))
            state << edit->objectName() + "=" + edit->text();
        return state;
    }

private:
    QTemporaryDir catalogues_;
    QString startFolder_;
    ui::MessageBoxErrorReporter reporter_;
    LinkedAnalysisWindows linked_;
    std::unique_ptr<TForm1> form_;
};

}  // namespace cablesel::testing
