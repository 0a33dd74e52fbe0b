#pragma once

#include <QStringList>
#include <QTableView>
#include <QWidget>

class QStandardItem;
class QStandardItemModel;

namespace cablesel::ui {

class ErrorReporter;

// A read-only table of an analysis with what a spreadsheet user expects:
// Ctrl+C copies the selected rows, "Копировать таблицу" the whole table
// with its headers (tab-separated, as spreadsheets paste), and
// "Сохранить CSV…" writes it as a file.
class ResultTable : public QWidget {
    Q_OBJECT
public:
    // `name` is the table's accessible name; `fileName` the suggested name
    // of its CSV file.
    ResultTable(const QString& name, QString fileName, ErrorReporter& reporter, QWidget* parent);

    // Headers may hold "\n" to break them over lines in the view.
    void setHeaders(const QStringList& headers);
    // Replaces every row; the table takes the items.
    void setRows(const QList<QList<QStandardItem*>>& rows);

    QTableView* view() const { return view_; }
    // The table, then its buttons.
    QList<QWidget*> tabStops() const;
    QStandardItemModel* model() const { return model_; }

    void copySelection() const;
    void copyWholeTable() const;
    void saveCsv();

    // An item as the table shows a number: right-aligned.
    static QStandardItem* numberItem(const QString& text);
    static QStandardItem* textItem(const QString& text);
    // Rows that stand out: the calculation's choice (bold on green), and
    // one that fails (dark red on pink).
    static void markChosen(const QList<QStandardItem*>& row);
    static void markFailing(const QList<QStandardItem*>& row);
    // Marks a row (the selected cable, the recommended one) in bold.
    static void setBold(const QList<QStandardItem*>& row);

private:
    QTableView* view_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QWidget* copyButton_ = nullptr;
    QWidget* saveButton_ = nullptr;
    QString fileName_;
    QString folder_;
};

}  // namespace cablesel::ui
