/*
 * Holds one CataloguePage a cable type in tabs and guards their unsaved changes. The pages load,
 * check and save themselves; the window listens to their modifiedChanged signal to star the tab
 * titles, and on closing asks whether to save. A page that cannot be saved keeps the window open.
 */
#include "ui/CatalogueWindow.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "engine/CableCatalogue.h"
#include "ui/CataloguePage.h"
#include "ui/ErrorReporter.h"

namespace cablesel::ui {

CatalogueWindow::CatalogueWindow(const std::filesystem::path& folder, ErrorReporter& reporter, QWidget* parent)
    : QWidget(parent, Qt::Window), reporter_(reporter) {
    setObjectName("CatalogueWindow");
    setWindowTitle(QString::fromUtf8("Каталоги кабелей"));
    // The window deletes itself once a close is accepted, so it must be created with new and not
    // used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("CatalogueTabs");
    for (const CableType type : kCableTypeListOrder) {
        const std::filesystem::path name = catalogueFileName(type);
        // Owned by the Qt parent; pages_ just refers to the pages, in tab order, which
        // updateTitles and closeEvent use as the tab index.
        auto* page = new CataloguePage(type, folder.empty() ? name : folder / name, reporter, tabs_);
        pages_.push_back(page);
        tabs_->addTab(page, QString());
        connect(page, &CataloguePage::modifiedChanged, this, &CatalogueWindow::updateTitles);
    }
    // Tabs are added without a title, and the pages were loaded before their signal was connected,
    // so the first titles are set here.
    updateTitles();
    auto* close = new QPushButton(QString::fromUtf8("Закрыть"), this);
    close->setObjectName("CloseCatalogues");
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    // Fits a 1366x768 screen with the desktop's panel.
    resize(1240, 660);
}

CataloguePage* CatalogueWindow::page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }

bool CatalogueWindow::anyModified() const {
    for (const CataloguePage* page : pages_)
        if (page->modified()) return true;
    return false;
}

void CatalogueWindow::updateTitles() {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const CataloguePage* page = pages_[i];
        QString title = QString::fromUtf8(cableTypeDefinition(page->type()).name.data(),
                                          static_cast<qsizetype>(cableTypeDefinition(page->type()).name.size()));
        if (page->modified()) title += " *";
        tabs_->setTabText(static_cast<int>(i), title);
    }
}

void CatalogueWindow::closeEvent(QCloseEvent* event) {
    if (!anyModified()) {
        event->accept();
        return;
    }
    QMessageBox box(QMessageBox::Question, QString::fromUtf8("Каталоги кабелей"),
                    QString::fromUtf8("В каталогах есть несохранённые изменения. Сохранить их?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName("UnsavedCatalogues");
    box.button(QMessageBox::Save)->setText(QString::fromUtf8("Сохранить"));
    box.button(QMessageBox::Discard)->setText(QString::fromUtf8("Не сохранять"));
    box.button(QMessageBox::Cancel)->setText(QString::fromUtf8("Отмена"));
    const int answer = box.exec();
    if (answer == QMessageBox::Cancel) {
        event->ignore();
        return;
    }
    if (answer == QMessageBox::Save)
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            CataloguePage* page = pages_[i];
            if (!page->modified()) continue;
            bool saved = false;
            // saved stays false both when the page refuses because of errors and when an exception
            // cuts save() short.
            reportingErrors(reporter_, [&] { saved = page->save(); })();
            if (!saved) {
                // Brings the failing page to the front and stops. Pages saved before it are no
                // longer modified, so the next attempt skips them.
                tabs_->setCurrentIndex(static_cast<int>(i));
                event->ignore();
                return;
            }
        }
    // Reached after saving and also after choosing to discard.
    event->accept();
}

}  // namespace cablesel::ui
