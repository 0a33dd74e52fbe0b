#pragma once

#include <filesystem>
#include <vector>

#include <QWidget>

#include "analysis/CatalogueCheck.h"
#include "analysis/CatalogueTable.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace cablesel::ui {

class ErrorReporter;

// One cable type's catalogue in the catalogue window: its labelled table,
// the check's findings beside the rows, and the buttons that change and save
// it. Holds no engineering: reading, checking and writing are the analysis
// library's.
class CataloguePage : public QWidget {
    Q_OBJECT
public:
    CataloguePage(CableType type, std::filesystem::path file, ErrorReporter& reporter, QWidget* parent = nullptr);

    CableType type() const { return table_.type; }
    bool modified() const { return modified_; }
    const CatalogueTable& table() const { return table_; }
    const std::vector<CatalogueProblem>& problems() const { return problems_; }

    // Writes the file when the check finds no error, keeping the previous
    // file as *.bak; false (and the reason shown) otherwise.
    bool save();
    void importCsv();
    void exportCsv();
    void addRatingBlock();
    void removeRatingBlock();

signals:
    void modifiedChanged();

private:
    void load();
    void cellEdited(int row, int column);
    void changed(bool structure);
    void showTable();
    void showProblems();
    void setModified(bool modified);
    int currentBlock() const;

    std::filesystem::path file_;
    ErrorReporter& reporter_;
    CatalogueTable table_;
    std::vector<CatalogueProblem> problems_;
    std::vector<int> positionOfColumn_;  // the line's position each value column shows; -1 for the others
    bool modified_ = false;
    bool filling_ = false;  // the table is being filled, not edited

    QLabel* fileLabel_;
    QTableWidget* grid_;
    QListWidget* problemList_;
    QPushButton* saveButton_;
};

}  // namespace cablesel::ui
