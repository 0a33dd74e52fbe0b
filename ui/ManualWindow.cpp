/*
 * Loads a Markdown manual into a text browser and builds the contents tree from the headings of
 * the parsed document. Each tree item carries the number of its text block, which showHeading()
 * uses to move the text cursor. Searching starts from that same cursor, so it goes on from the
 * heading last selected. The text must be loaded before the tree is filled, and the stored numbers
 * hold only while the document stays unchanged.
 */
#include "ui/ManualWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "CableselVersion.h"
#include "engine/EngineError.h"
#include "ui/ScreenFit.h"

namespace cablesel::ui {
namespace {

constexpr int kBlockRole = Qt::UserRole;
constexpr QSize kPreferredSize{1000, 760};
constexpr int kContentsWidth = 280;

}  // namespace

QString manualFile() {
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QString::fromUtf8(CABLESEL_MANUAL_FROM_BINDIR "/" CABLESEL_MANUAL_FILE));
}

ManualWindow::ManualWindow(const QString& manualFile, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("ManualWindow");
    setWindowTitle(QString::fromUtf8("Руководство"));
    setAccessibleName(windowTitle());

    // Opened before the child widgets are made, so a missing manual ends the construction early.
    QFile file(manualFile);
    if (!file.open(QIODevice::ReadOnly))
        throw EngineError(QString::fromUtf8("Руководство не найдено: не удалось открыть файл \"%1\"")
                              .arg(QDir::toNativeSeparators(manualFile))
                              .toStdString());

    text_ = new QTextBrowser(this);
    text_->setObjectName("ManualText");
    text_->setOpenExternalLinks(true);
    // Pictures are named relative to the manual's own folder.
    text_->document()->setBaseUrl(QUrl::fromLocalFile(QFileInfo(manualFile).absolutePath() + u'/'));
    text_->setSearchPaths({QFileInfo(manualFile).absolutePath()});
    text_->document()->setMarkdown(QString::fromUtf8(file.readAll()));

    contents_ = new QTreeWidget(this);
    contents_->setObjectName("ManualContents");
    contents_->setHeaderLabel(QString::fromUtf8("Содержание"));
    contents_->header()->setStretchLastSection(true);
    fillContents();
    // Connected after the tree is filled, so building it cannot make the text jump. The item is
    // null when the tree loses its current item.
    connect(contents_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item != nullptr) showHeading(item->data(0, kBlockRole).toInt());
    });

    search_ = new QLineEdit(this);
    search_->setObjectName("ManualSearch");
    search_->setPlaceholderText(QString::fromUtf8("Найти в руководстве (Ctrl+F)"));
    search_->setAccessibleName(QString::fromUtf8("Найти"));
    search_->setClearButtonEnabled(true);
    connect(search_, &QLineEdit::returnPressed, this, [this] { findNext(); });
    auto* next = new QPushButton(QString::fromUtf8("Найти далее"), this);
    next->setObjectName("ManualFindNext");
    next->setAutoDefault(false);
    connect(next, &QPushButton::clicked, this, [this] { findNext(); });
    searchResult_ = new QLabel(this);
    searchResult_->setObjectName("ManualSearchResult");

    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        search_->setFocus(Qt::ShortcutFocusReason);
        search_->selectAll();
    });
    auto* findNextKey = new QShortcut(QKeySequence::FindNext, this);
    connect(findNextKey, &QShortcut::activated, this, [this] { findNext(); });
    auto* findPreviousKey = new QShortcut(QKeySequence::FindPrevious, this);
    connect(findPreviousKey, &QShortcut::activated, this, [this] { findNext(true); });

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(next);
    searchRow->addWidget(searchResult_);
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(contents_);
    split->addWidget(text_);
    split->setChildrenCollapsible(false);
    // The contents start at 280 and the text at 1000 - 280 = 720; the splitter adapts these to the
    // width it really gets.
    split->setSizes({kContentsWidth, kPreferredSize.width() - kContentsWidth});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(split, 1);

    setTabOrder(search_, next);
    setTabOrder(next, contents_);
    setTabOrder(contents_, text_);
    fitToScreen(*this, kPreferredSize);
}

// Walks the text blocks once, keeping in "open" the chain of headings that the next one may belong
// under. Its levels rise strictly from first to last. For levels 1, 2, 3, 2 the second 2 removes
// the 3 and the earlier 2, and so lands under the 1.
void ManualWindow::fillContents() {
    // The headings as a tree: each under the last heading of a higher level.
    QList<QPair<int, QTreeWidgetItem*>> open;
    for (QTextBlock block = text_->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        // Level 0 is ordinary text, not a heading.
        if (level == 0) continue;
        while (!open.isEmpty() && open.last().first >= level) open.removeLast();
        // A skipped level does no harm: a 3 straight after a 1 becomes a child of that 1. With no
        // heading left open, the item goes to the top of the tree.
        auto* item = open.isEmpty() ? new QTreeWidgetItem(contents_) : new QTreeWidgetItem(open.last().second);
        item->setText(0, block.text());
        // The number, not the text, identifies the heading, so headings with equal wording stay
        // apart.
        item->setData(0, kBlockRole, block.blockNumber());
        open.append({level, item});
    }
    // Opens the top-level items only, which shows their direct children and leaves deeper levels
    // folded.
    contents_->expandToDepth(0);
}

void ManualWindow::showHeading(int blockNumber) {
    const QTextBlock block = text_->document()->findBlockByNumber(blockNumber);
    QTextCursor cursor(block);
    text_->setTextCursor(cursor);
    // The heading at the top of the view, not just somewhere in it.
    text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->maximum());
    // From the very bottom, the view scrolls up just far enough to show the cursor, which leaves
    // the heading at the upper edge. A heading on the last page is already visible there and stays
    // lower down.
    text_->ensureCursorVisible();
}

void ManualWindow::findNext(bool backwards) {
    const QString wanted = search_->text();
    // Cleared first, so an earlier "not found" does not outlast a new search.
    searchResult_->clear();
    if (wanted.isEmpty()) return;
    const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    // A hit is selected and becomes the cursor, from which the next call continues.
    if (text_->find(wanted, flags)) return;
    // Round the end (or the start) of the text.
    QTextCursor restart(text_->document());
    // A new cursor stands at the start, which suits a forward search; a backward one has to begin
    // at the end.
    if (backwards) restart.movePosition(QTextCursor::End);
    // Kept so that a search without any hit gives the reader back the old place and selection.
    const QTextCursor before = text_->textCursor();
    text_->setTextCursor(restart);
    if (text_->find(wanted, flags)) return;
    text_->setTextCursor(before);
    searchResult_->setText(QString::fromUtf8("Не найдено"));
}

// Reached when the focused child leaves the key unhandled.
void ManualWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace cablesel::ui
