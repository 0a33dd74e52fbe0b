#pragma once

// What the tests of the analysis windows share: the numbers as the main
// window shows them under the regional settings of the test, the cells of a
// result table, and the main window's input texts as the engine gets them.
#include <string>

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QStandardItemModel>
#include <QStringList>

#include "engine/Calculation.h"
#include "engine/InputTexts.h"
#include "engine/NumberText.h"
#include "ui/analysis/ResultTable.h"

namespace cablesel::testing {

// The separator the main window takes from the regional settings.
inline std::string separator() {
    const std::string regional = QLocale::system().decimalPoint().toStdString();
    return isUsableDecimalSeparator(regional) ? regional : ".";
}
inline CalculationOptions options() { return {separator(), {}}; }

inline QString cut(double value) { return QString::fromStdString(formatCutValue(value, separator())); }
// A number written with a point, as the user types it.
inline QString local(const char* number) {
    return QString::fromUtf8(number).replace(u'.', QString::fromStdString(separator()));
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

}  // namespace cablesel::testing
