/*
 * Turns a table model, or a selection of its cells, into text for the clipboard or a CSV file.
 * Headers and rows are first gathered as lists of shown texts, then joined by one of two line
 * writers: the tab-separated one replaces characters that would break the layout, the CSV one
 * keeps them and quotes the field.
 */
#include "ui/analysis/TableExport.h"

#include <algorithm>

#include <QAbstractItemModel>
#include <QMap>
#include <QStringList>

namespace cablesel::ui {
namespace {

// Headers may be broken over lines for the view; exported, they are one line.
QString oneLine(QString text) {
    text.replace(u'\n', u' ');
    return text;
}

QStringList headersOf(const QAbstractItemModel& model) {
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column)
        headers << oneLine(model.headerData(column, Qt::Horizontal).toString());
    return headers;
}

QStringList rowOf(const QAbstractItemModel& model, int row) {
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column) cells << model.index(row, column).data().toString();
    return cells;
}

// A tab or a line break inside a cell would split it when pasted.
QString tsvLine(const QStringList& cells) {
    QStringList cleaned;
    for (QString cell : cells) {
        // Each character is replaced by itself, so a CRLF inside a cell becomes two spaces.
        cell.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
        cleaned << cell;
    }
    return cleaned.join(u'\t');
}

// For example, a;b "c" becomes "a;b ""c""", while a text with none of the four characters is
// returned unchanged.
QString csvField(const QString& text) {
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r')) return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // as well.
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString csvLine(const QStringList& cells) {
    QStringList fields;
    for (const QString& cell : cells) fields << csvField(cell);
    return fields.join(u';') + QStringLiteral("\r\n");
}

}  // namespace

QString tabSeparatedTable(const QAbstractItemModel& model) {
    QStringList lines = {tsvLine(headersOf(model))};
    for (int row = 0; row < model.rowCount(); ++row) lines << tsvLine(rowOf(model, row));
    return lines.join(u'\n') + u'\n';
}

QString tabSeparatedSelection(const QModelIndexList& selected) {
    // An empty selection gives an empty text without even a line end; front() below needs at least
    // one index.
    if (selected.isEmpty()) return {};
    // The maps sort by key, so rows and columns come out in table order, in whatever order the
    // cells were selected.
    QMap<int, QMap<int, QString>> cells;  // row -> column -> text
    int firstColumn = selected.front().column();
    int lastColumn = firstColumn;
    for (const QModelIndex& index : selected) {
        cells[index.row()][index.column()] = index.data().toString();
        firstColumn = std::min(firstColumn, index.column());
        lastColumn = std::max(lastColumn, index.column());
    }
    QStringList lines;
    for (auto row = cells.cbegin(); row != cells.cend(); ++row) {
        QStringList line;
        // A column missing from the row yields an empty text. With row 0 column 1 and row 2 column
        // 3 selected, the columns run from 1 to 3 and two lines result, each with two tabs; row 1
        // is left out.
        for (int column = firstColumn; column <= lastColumn; ++column) line << row.value().value(column);
        lines << tsvLine(line);
    }
    return lines.join(u'\n') + u'\n';
}

QByteArray csvTable(const QAbstractItemModel& model) {
    QString text = csvLine(headersOf(model));
    for (int row = 0; row < model.rowCount(); ++row) text += csvLine(rowOf(model, row));
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

}  // namespace cablesel::ui
