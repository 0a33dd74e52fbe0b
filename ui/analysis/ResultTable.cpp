/*
 * Shows rows of items in a read-only table and lets the user copy them or save them as CSV.
 * Buttons, the context menu and Ctrl+C lead to the same three methods: copySelection(),
 * copyWholeTable() and saveCsv(). The column headers are set by setHeaders() and outlast
 * setRows(), which replaces the contents and passes ownership of the items to the model. The
 * static helpers make and colour items before they are handed over.
 */
#include "ui/analysis/ResultTable.h"

#include <utility>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "design/AtomicFile.h"
#include "ui/AskFileToSave.h"
#include "ui/ErrorReporter.h"
#include "ui/analysis/TableExport.h"

namespace cablesel::ui {
namespace {

const QColor kChosenBackground(0xd5, 0xf0, 0xdc);
const QColor kFailingBackground(0xfa, 0xd7, 0xd4);
const QColor kFailingText(0x9b, 0x1c, 0x10);

// Ctrl+C copies what is selected, not only the current cell.
class CopyingTableView : public QTableView {
public:
    CopyingTableView(const ResultTable& table, QWidget* parent) : QTableView(parent), table_(table) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Caught before the base class sees it, because QTableView's own handling of the copy key
        // takes the current cell alone.
        if (event->matches(QKeySequence::Copy)) {
            table_.copySelection();
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
    }

private:
    // Refers to the widget that is the view's parent and deletes it, so the reference needs no
    // ownership.
    const ResultTable& table_;
};

}  // namespace

ResultTable::ResultTable(const QString& name, QString fileName, ErrorReporter& reporter, QWidget* parent)
    : QWidget(parent), fileName_(std::move(fileName)), folder_(QDir::homePath()) {
    model_ = new QStandardItemModel(this);
    view_ = new CopyingTableView(*this, this);
    // Both the view and the model are children of this widget and are deleted with it.
    view_->setObjectName("Table");
    view_->setModel(model_);
    view_->setAccessibleName(name);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Shading of alternate rows shows where an item has no background of its own; a marked row
    // keeps its colour.
    view_->setAlternatingRowColors(true);
    // Tab leaves the table; the arrow keys move between its cells.
    view_->setTabKeyNavigation(false);
    view_->verticalHeader()->setVisible(false);
    // Rows as high as their text needs, so that a table shows more of them.
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 8);
    view_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view_->horizontalHeader()->setStretchLastSection(true);

    auto* copy = new QPushButton(QString::fromUtf8("Копировать таблицу"), this);
    copy->setObjectName("CopyTable");
    auto* save = new QPushButton(QString::fromUtf8("Сохранить CSV…"), this);
    save->setObjectName("SaveCsv");
    connect(copy, &QPushButton::clicked, this, reportingErrors(reporter, [this] { copyWholeTable(); }));
    connect(save, &QPushButton::clicked, this, reportingErrors(reporter, [this] { saveCsv(); }));

    // The same from the table's context menu.
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copySelected = new QAction(QString::fromUtf8("Копировать"), view_);
    copySelected->setShortcut(QKeySequence::Copy);
    // The shortcut works while the view itself has the focus, so Ctrl+C in an input elsewhere in
    // the window still copies that input's text.
    copySelected->setShortcutContext(Qt::WidgetShortcut);
    connect(copySelected, &QAction::triggered, this, reportingErrors(reporter, [this] { copySelection(); }));
    // The captions are taken from the buttons, which keeps the menu and the buttons worded alike.
    auto* copyAll = new QAction(copy->text(), view_);
    connect(copyAll, &QAction::triggered, this, reportingErrors(reporter, [this] { copyWholeTable(); }));
    auto* saveAll = new QAction(save->text(), view_);
    connect(saveAll, &QAction::triggered, this, reportingErrors(reporter, [this] { saveCsv(); }));
    view_->addActions({copySelected, copyAll, saveAll});

    copyButton_ = copy;
    saveButton_ = save;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    layout->addLayout(buttons);
}

QList<QWidget*> ResultTable::tabStops() const { return {view_, copyButton_, saveButton_}; }

void ResultTable::setHeaders(const QStringList& headers) {
    // The count is set first so that a shorter list of headers also drops the columns beyond it.
    model_->setColumnCount(static_cast<int>(headers.size()));
    model_->setHorizontalHeaderLabels(headers);
}

void ResultTable::setRows(const QList<QList<QStandardItem*>>& rows) {
    // Removing the rows deletes their items but keeps the columns and their headers, which
    // clearing the model would lose.
    model_->removeRows(0, model_->rowCount());
    for (const QList<QStandardItem*>& row : rows) model_->appendRow(row);
    // Done after the last row is in, since the widths are measured from the contents.
    view_->resizeColumnsToContents();
}

void ResultTable::copySelection() const {
    QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    // Without a selection the current cell is copied instead. If there is no current cell either,
    // the list stays empty and the clipboard gets whatever text an empty selection gives.
    if (selected.isEmpty() && view_->currentIndex().isValid()) selected << view_->currentIndex();
    QApplication::clipboard()->setText(tabSeparatedSelection(selected));
}

void ResultTable::copyWholeTable() const { QApplication::clipboard()->setText(tabSeparatedTable(*model_)); }

void ResultTable::saveCsv() {
    const QString file = askFileToSave(window(), QString::fromUtf8("Сохранить таблицу"), folder_, fileName_,
                                       QString::fromUtf8("Таблицы CSV (*.csv)"), "csv");
    if (file.isEmpty()) return;
    // Remembered as the starting folder for the next save of this table; a cancelled dialog does
    // not get this far.
    folder_ = QFileInfo(file).absolutePath();
    // The file holds the whole table from the model, whatever is selected in the view. The name is
    // encoded the way the file system expects it, so that Cyrillic names work.
    saveFileAtomically(QFile::encodeName(file).toStdString(), csvTable(*model_).toStdString(),
                       SpecialTarget::writeIntoDevice);
}

QStandardItem* ResultTable::numberItem(const QString& text) {
    QStandardItem* item = textItem(text);
    // Right alignment lines up the last digits of numbers with the same count of decimals.
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QStandardItem* ResultTable::textItem(const QString& text) {
    // The new item has no owner; the caller must put it into a model, which will delete it.
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

void ResultTable::markChosen(const QList<QStandardItem*>& row) {
    for (QStandardItem* item : row) item->setBackground(kChosenBackground);
    // Bold comes on top of the colour, so the chosen row can be told apart without seeing colours.
    setBold(row);
}

void ResultTable::setBold(const QList<QStandardItem*>& row) {
    for (QStandardItem* item : row) {
        // The font is copied, changed and set back, because font() returns a value and changing it
        // would not reach the item.
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
    }
}

// Works on a full row or on a single cell given as a list of one. It sets both colours, so the
// text keeps its contrast with the pale background under a dark colour scheme too.
void ResultTable::markFailing(const QList<QStandardItem*>& row) {
    for (QStandardItem* item : row) {
        item->setBackground(kFailingBackground);
        item->setForeground(kFailingText);
    }
}

}  // namespace cablesel::ui
