/*
 * Shows one catalogue table in an editable grid and writes it back to its file. table_ holds the
 * data and the grid is a redrawn view of it: load, an edit, an import and the block buttons change
 * table_, then call changed(), which runs the check and redraws the grid and the problem list from
 * its findings. setModified() follows and tells the window about unsaved changes. While the grid
 * is being drawn, filling_ keeps its own cell signals from being taken for edits. save() refuses
 * while the check reports errors, and reloads the file after writing it.
 */
#include "ui/CataloguePage.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "analysis/CatalogueCsv.h"
#include "analysis/TextFile.h"
#include "design/AtomicFile.h"
#include "engine/EngineError.h"
#include "engine/NumberText.h"
#include "ui/AskFileToSave.h"
#include "ui/ErrorReporter.h"
#include "ui/RegionalSettings.h"

namespace cablesel::ui {
namespace {

// The fixed columns on the left, in the order the constructor lists their headers. Value columns
// start at kFirstValueColumn and run up to the last column, which holds the check's remarks.
constexpr int kLineColumn = 0;
constexpr int kBlockColumn = 1;
constexpr int kGroupColumn = 2;
constexpr int kFirstValueColumn = 3;

// Far above any catalogue (a few KiB): the previous file kept as *.bak.
constexpr std::size_t kMaxBackupBytes = std::size_t{1024} * 1024;

// A string_view need not end in a zero byte, so the length is passed along with the pointer.
QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// "Диаметр, мм" as "Диаметр,\nмм": a word a line, so that columns stay narrow.
QString headerOf(std::string_view name) {
    QString header = text(name);
    header.replace(' ', '\n');
    return header;
}

// Rating blocks alternate their background, so that a block reads as one.
const QColor kBlockShades[] = {QColor(255, 255, 255), QColor(234, 241, 251)};
const QColor kErrorColour(192, 0, 0);
const QColor kWarningColour(150, 100, 0);
const QColor kNotSearchedColour(128, 128, 128);

}  // namespace

CataloguePage::CataloguePage(CableType type, std::filesystem::path file, ErrorReporter& reporter, QWidget* parent)
    : QWidget(parent), file_(std::move(file)), reporter_(reporter) {
    // Set before anything else, because load() takes the type from table_ and puts it back when
    // the file cannot be read.
    table_.type = type;
    fileLabel_ = new QLabel(this);
    fileLabel_->setObjectName("CatalogueFile");
    fileLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    grid_ = new QTableWidget(this);
    grid_->setObjectName("CatalogueTable");
    QStringList headers = {QString::fromUtf8("Строка"), QString::fromUtf8("Блок"),
                           QString::fromUtf8("Группа\n(волокон)")};
    // Grows in step with headers, one entry a column. cellEdited and showTable index it by grid
    // column, so a header added without its entry would send values to the wrong position.
    positionOfColumn_ = {-1, -1, -1};
    for (const CatalogueFieldName& field : kCatalogueFieldNames) {
        headers << headerOf(field.name);
        positionOfColumn_.push_back(cataloguePositionOf(type, field.field));
    }
    // Positions of the line that no named field covers get columns too, after the named ones, so
    // that their values can be seen and edited. With 5 values a line and fields at 0, 1 and 3,
    // columns for 2 and 4 follow, and positionOfColumn_ ends as -1, -1, -1, 0, 1, 3, 2, 4, -1.
    std::vector<bool> taken(static_cast<std::size_t>(catalogueFormat(type).valuesPerLine), false);
    for (const CatalogueFieldName& field : kCatalogueFieldNames)
        taken[static_cast<std::size_t>(cataloguePositionOf(type, field.field))] = true;
    for (std::size_t p = 0; p < taken.size(); ++p)
        if (!taken[p]) {
            headers << text(unusedPositionName(static_cast<int>(p))).replace(' ', '\n');
            positionOfColumn_.push_back(static_cast<int>(p));
        }
    headers << QString::fromUtf8("Замечания проверки");
    positionOfColumn_.push_back(-1);
    grid_->setColumnCount(static_cast<int>(headers.size()));
    grid_->setHorizontalHeaderLabels(headers);
    grid_->verticalHeader()->setVisible(false);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    // Taken up once the editor has let go of the cell: taking it up refills
    // the table, which deletes the cell's item.
    connect(grid_, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (filling_) return;
        QTimer::singleShot(0, this, reportingErrors(reporter_, [this, row, column] { cellEdited(row, column); }));
    });

    problemList_ = new QListWidget(this);
    problemList_->setObjectName("CatalogueProblems");
    problemList_->setMaximumHeight(110);
    connect(problemList_, &QListWidget::currentRowChanged, this, [this](int index) {
        // List rows stand in the order of problems_. The exception is the line saying there are
        // none: it has index 0 while problems_ is empty, and is dropped here together with the -1
        // of a list without a current row.
        if (index < 0 || static_cast<std::size_t>(index) >= problems_.size()) return;
        // A problem that belongs to no row leaves the grid's current cell where it is.
        if (const std::optional<std::size_t> row = problems_[static_cast<std::size_t>(index)].row)
            grid_->setCurrentCell(static_cast<int>(*row), kFirstValueColumn);
    });

    // Handlers run through reportingErrors, so they may throw EngineError, as addRatingBlock and
    // removeRatingBlock do.
    const auto button = [this](const char* name, const char* caption, auto handler) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, reportingErrors(reporter_, handler));
        return b;
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button("AddBlock", "Добавить блок номинала", [this] { addRatingBlock(); }));
    buttons->addWidget(button("RemoveBlock", "Удалить блок номинала", [this] { removeRatingBlock(); }));
    buttons->addStretch();
    buttons->addWidget(button("ImportCsv", "Импорт CSV…", [this] { importCsv(); }));
    buttons->addWidget(button("ExportCsv", "Экспорт CSV…", [this] { exportCsv(); }));
    saveButton_ = button("SaveCatalogue", "Сохранить", [this] { save(); });
    buttons->addWidget(saveButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileLabel_);
    layout->addWidget(grid_, 1);
    layout->addWidget(new QLabel(QString::fromUtf8("Ошибки и предупреждения проверки:"), this));
    layout->addWidget(problemList_);
    layout->addLayout(buttons);
    // Comes last: it fills the label, the grid and the problem list, and needs positionOfColumn_
    // complete.
    load();
}

// A file that cannot be read does not stop the page from opening: the table becomes empty, the
// reason goes into the label, and rows can still be added or imported.
void CataloguePage::load() {
    const CatalogueFormat& format = catalogueFormat(table_.type);
    QString state;
    try {
        table_ = readCatalogueTable(table_.type, file_);
        state = QString::fromUtf8("строк %1").arg(table_.rows.size());
    } catch (const EngineError& error) {
        table_ = CatalogueTable{table_.type, {}, false};
        state = QString::fromUtf8("не читается: %1").arg(text(error.message()));
    }
    fileLabel_->setText(QString::fromUtf8("Файл %1, %2. Подбор просматривает первые %3 строк: %4 блоков номинала по "
                                          "%5 строк, по одной на группу волокон; серым — строки, которые он не "
                                          "просматривает.")
                            .arg(QString::fromStdString(file_.string()), state)
                            .arg(format.linesNeeded())
                            .arg(format.ratingBlocksSearched)
                            .arg(format.rowsPerRating));
    changed(false);
    setModified(false);
}

void CataloguePage::cellEdited(int row, int column) {
    // The call comes from a zero timer, after the signal, and the table may have become shorter in
    // between.
    if (row >= grid_->rowCount()) return;
    const int position = positionOfColumn_.at(static_cast<std::size_t>(column));
    // Block, group, line and remark columns have no value behind them.
    if (position < 0) return;
    QTableWidgetItem* item = grid_->item(row, column);
    const std::string separator = userDecimalSeparator();
    const std::size_t r = static_cast<std::size_t>(row);
    double value = 0;
    try {
        value = parseRealText(item->text().toStdString(), separator);
    } catch (const EngineError&) {
        // Copied before showTable(), which replaces the grid's items and so deletes the one that
        // item points to.
        const QString typed = item->text();
        showTable();  // the value as it was
        throw EngineError("Строка " + std::to_string(table_.lineOf(r)) + ", \"" +
                          grid_->horizontalHeaderItem(column)->text().replace('\n', ' ').toStdString() + "\": \"" +
                          typed.toStdString() + "\" не является числом (десятичный разделитель \"" + separator + "\")");
    }
    CatalogueTableRow& edited = table_.rows.at(r);
    edited.values.at(static_cast<std::size_t>(position)) = value;
    // What the reading found is about the line as it was.
    edited.readError.clear();
    // The row is now described as one complete line: nothing ignored, no continuation past its own
    // line, and as many values found as it holds.
    edited.valuesIgnored = 0;
    edited.lastLine = edited.line;
    edited.valuesFound = static_cast<int>(edited.values.size());
    changed(false);
    setModified(true);
}

// Brings the findings and both views up to date after table_ has changed. Pass true when rows were
// inserted or removed: what was recorded on reading then no longer fits their places, so each row
// is rebuilt from an empty one and keeps just its values. Pass false after reading, importing or
// editing a cell, where the recorded details still hold.
void CataloguePage::changed(bool structure) {
    if (structure)
        for (CatalogueTableRow& row : table_.rows) {
            const std::vector<double> values = row.values;
            row = emptyCatalogueRow(table_.type);
            row.values = values;
        }
    // Must precede the two calls below: both draw from problems_, and showTable indexes its notes
    // by the problems' row numbers without a bounds check, so these must belong to the present
    // table_.
    problems_ = checkCatalogue(table_, userDecimalSeparator());
    showTable();
    showProblems();
}

void CataloguePage::showTable() {
    // Setting an item, or changing its colour or tooltip once it is in the grid, emits
    // cellChanged. Without this flag each redraw would queue cellEdited calls, which redraw again
    // and mark the page as modified.
    filling_ = true;
    const std::string separator = userDecimalSeparator();
    grid_->setRowCount(static_cast<int>(table_.rows.size()));
    std::vector<QStringList> notes(table_.rows.size());
    std::vector<bool> rowHasError(table_.rows.size(), false);
    for (const CatalogueProblem& p : problems_)
        if (p.row) {
            notes[*p.row] << text(p.message);
            if (p.severity == CatalogueSeverity::error) rowHasError[*p.row] = true;
        }
    for (std::size_t r = 0; r < table_.rows.size(); ++r) {
        const CatalogueRowPlace place = catalogueRowPlace(table_.type, r);
        const FibreCountRange counts = fibreCountsOf(table_.type, place.group);
        // Blocks count from 0 here and from 1 in the column below: block 0 is white, block 1
        // shaded, block 2 white again.
        const QColor shade = kBlockShades[place.block % 2];
        const auto put = [&](int column, const QString& value, bool editable) {
            auto* item = new QTableWidgetItem(value);
            item->setBackground(shade);
            // Set before the item goes into the grid, so that the remark column can replace it
            // with the colour of its finding further down.
            if (!place.reached) item->setForeground(kNotSearchedColour);
            if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (column >= kFirstValueColumn && column + 1 < grid_->columnCount())
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(static_cast<int>(r), column, item);
            return item;
        };
        put(kLineColumn, QString::number(table_.lineOf(r)), false);
        put(kBlockColumn, QString::number(place.block + 1), false);
        put(kGroupColumn, QString::fromUtf8("%1 (%2–%3)").arg(place.group).arg(counts.from).arg(counts.upTo), false);
        // Stops short of the remark column, whose position is -1. Columns in this range have a
        // real position, but at() still demands that the row holds a value there.
        for (int column = kFirstValueColumn; column + 1 < grid_->columnCount(); ++column) {
            const int position = positionOfColumn_[static_cast<std::size_t>(column)];
            put(column, text(formatExact(table_.rows[r].values.at(static_cast<std::size_t>(position)), separator)),
                true);
        }
        QTableWidgetItem* note = put(grid_->columnCount() - 1, notes[r].join(QStringLiteral("; ")), false);
        // One error colours the whole remark as an error, even when warnings are joined to it.
        // This also overrides the grey of a row that is not searched.
        if (!notes[r].isEmpty()) note->setForeground(rowHasError[r] ? kErrorColour : kWarningColour);
        note->setToolTip(notes[r].join('\n'));
    }
    grid_->resizeColumnsToContents();
    // After the fit to contents, which would otherwise make this column as wide as its longest
    // remark. The full text is in the tooltip, one finding a line.
    grid_->setColumnWidth(grid_->columnCount() - 1, 260);
    filling_ = false;
}

void CataloguePage::showProblems() {
    problemList_->clear();
    for (const CatalogueProblem& p : problems_) {
        const bool error = p.severity == CatalogueSeverity::error;
        auto* item = new QListWidgetItem(QString::fromUtf8(error ? "Ошибка: " : "Предупреждение: ") + text(p.message),
                                         problemList_);
        item->setForeground(error ? kErrorColour : kWarningColour);
    }
    if (problems_.empty()) new QListWidgetItem(QString::fromUtf8("Ошибок и предупреждений нет."), problemList_);
}

// Emits on a real change alone, so a run of edits updates the window's tab titles once.
void CataloguePage::setModified(bool modified) {
    if (modified_ == modified) return;
    modified_ = modified;
    emit modifiedChanged();
}

// Relies on problems_ being current, which changed() sees to after each change of table_. Warnings
// do not hold the file back.
bool CataloguePage::save() {
    std::size_t errors = 0;
    for (const CatalogueProblem& p : problems_) errors += p.severity == CatalogueSeverity::error ? 1 : 0;
    if (errors > 0) {
        reporter_.reportError(QString::fromUtf8("Каталог %1 не сохранён: проверка нашла ошибки (%2). Они показаны "
                                                "рядом со строками и в списке под таблицей")
                                  .arg(QString::fromStdString(file_.filename().string()))
                                  .arg(errors));
        return false;
    }
    std::error_code missing;
    // A catalogue saved for the first time has no previous file to keep.
    if (std::filesystem::exists(file_, missing)) {
        std::filesystem::path backup = file_;
        // Appends to the whole name instead of replacing the extension: a.txt is kept as
        // a.txt.bak.
        backup += ".bak";
        // Done before the catalogue itself is written: if reading the old file or writing the copy
        // throws, save() ends here with the catalogue file untouched.
        saveFileAtomically(backup, readTextFile(file_, kMaxBackupBytes, {"Каталог", "каталогу", "каталог"}));
    }
    saveFileAtomically(file_, catalogueFileText(table_));
    // Reads back what was written, so the rows, their line numbers and the findings are those of
    // the file, and clears the modified mark.
    load();
    return true;
}

void CataloguePage::importCsv() {
    QFileDialog dialog(this, QString::fromUtf8("Импорт таблицы CSV"),
                       QString::fromStdString(file_.parent_path().string()),
                       QString::fromUtf8("Таблицы CSV (*.csv *.txt);;Все файлы (*)"));
    dialog.setObjectName("OpenFileDialog");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // If the import throws, the assignment does not happen and the page keeps its table and its
    // modified state.
    table_ = importCatalogueCsvFile(dialog.selectedFiles().front().toStdString(), table_.type);
    changed(false);
    // The import changes just the table on the page; the catalogue file waits for save().
    setModified(true);
}

void CataloguePage::exportCsv() {
    // Exports the table as it stands on the page, with unsaved edits and with rows the check
    // objects to.
    const QString path = askFileToSave(
        this, QString::fromUtf8("Экспорт таблицы CSV"), QString::fromStdString(file_.parent_path().string()),
        QString::fromStdString(file_.stem().string()) + ".csv", QString::fromUtf8("Таблицы CSV (*.csv)"), "csv");
    if (path.isEmpty()) return;
    saveFileAtomically(path.toStdString(), exportCatalogueCsv(table_, userDecimalSeparator()),
                       SpecialTarget::writeIntoDevice);
}

// Block of the grid's current row, counted from 0, or -1 without one. At 3 rows a block, row 7
// gives 7 / 3 = 2; an incomplete last block counts as a block.
int CataloguePage::currentBlock() const {
    const int row = grid_->currentRow();
    return row < 0 ? -1 : row / catalogueFormat(table_.type).rowsPerRating;
}

void CataloguePage::addRatingBlock() {
    const CatalogueFormat& format = catalogueFormat(table_.type);
    const std::size_t perBlock = static_cast<std::size_t>(format.rowsPerRating);
    if (table_.rows.size() + perBlock > static_cast<std::size_t>(catalogueRowCapacity(table_.type)))
        throw EngineError("В каталоге " + std::string(cableTypeDefinition(table_.type).name) +
                          " нет места для ещё одного блока: не больше " +
                          std::to_string(catalogueRowCapacity(table_.type)) + " строк");
    // After the current block, or at the end; a copy of the block above to type over.
    const int block = currentBlock();
    // With 3 rows a block and 7 rows, no current row gives 7 - 7 % 3 = 6, before the incomplete
    // block; block 0 gives 3; block 2 gives min(7, 9) = 7.
    const std::size_t at = block < 0 ? table_.rows.size() - table_.rows.size() % perBlock
                                     : std::min(table_.rows.size(), (static_cast<std::size_t>(block) + 1) * perBlock);
    // Collected apart from table_.rows, since inserting a vector's own elements into it by
    // iterator is not allowed. Each copy lands exactly one block below its source and so keeps its
    // place within a block, even when at is not a block boundary. Below one full block there is
    // nothing to copy, and empty rows go in.
    std::vector<CatalogueTableRow> added;
    for (std::size_t i = 0; i < perBlock; ++i)
        added.push_back(at >= perBlock ? table_.rows[at - perBlock + i] : emptyCatalogueRow(table_.type));
    table_.rows.insert(table_.rows.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
    changed(true);
    setModified(true);
    // After changed(), because the new rows exist in the grid only once it is redrawn.
    grid_->setCurrentCell(static_cast<int>(at), kFirstValueColumn);
}

void CataloguePage::removeRatingBlock() {
    const int block = currentBlock();
    if (block < 0) throw EngineError("Выберите строку блока, который нужно удалить");
    const std::size_t perBlock = static_cast<std::size_t>(catalogueFormat(table_.type).rowsPerRating);
    const std::size_t from = static_cast<std::size_t>(block) * perBlock;
    // The last block may be incomplete: with 7 rows and 3 a block, block 2 covers row 6 alone, not
    // 6 to 8.
    const std::size_t to = std::min(table_.rows.size(), from + perBlock);
    table_.rows.erase(table_.rows.begin() + static_cast<std::ptrdiff_t>(from),
                      table_.rows.begin() + static_cast<std::ptrdiff_t>(to));
    changed(true);
    setModified(true);
}

}  // namespace cablesel::ui
