#pragma once

#include <filesystem>
#include <vector>

#include <QWidget>

class QTabWidget;

namespace cablesel::ui {

class CataloguePage;
class ErrorReporter;

// "Файл" > "Каталоги кабелей…": one tab per cable type, in the order of the
// main window's list, each reading its file from the catalogue folder as the
// calculation does. Asks about unsaved changes on closing.
class CatalogueWindow : public QWidget {
    Q_OBJECT
public:
    CatalogueWindow(const std::filesystem::path& folder, ErrorReporter& reporter, QWidget* parent = nullptr);

    CataloguePage* page(int index) const;
    bool anyModified() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void updateTitles();

    ErrorReporter& reporter_;
    QTabWidget* tabs_;
    std::vector<CataloguePage*> pages_;
};

}  // namespace cablesel::ui
