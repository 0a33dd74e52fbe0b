#pragma once

#include <QByteArray>
#include <QModelIndexList>
#include <QString>

class QAbstractItemModel;

namespace cablesel::ui {

// The cells as a spreadsheet pastes them: tab-separated, one line per row.
// The whole table starts with its column headers; a selection covers the
// rows and columns it touches, without headers, cells left out empty.
QString tabSeparatedTable(const QAbstractItemModel& model);
QString tabSeparatedSelection(const QModelIndexList& selected);

// The whole table as a CSV file for Russian spreadsheet settings: UTF-8
// with a byte-order mark, ";" between fields, CRLF line ends, fields quoted
// as RFC 4180 does where they hold ";", '"' or a line break. The cells keep
// their shown texts, so numbers carry the user's decimal separator.
QByteArray csvTable(const QAbstractItemModel& model);

}  // namespace cablesel::ui
