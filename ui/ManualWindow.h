#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;
class QTreeWidget;

namespace cablesel::ui {

// The program's manual in a window of its own: the table of contents (its
// headings) beside the text, and a search line (Ctrl+F, Enter or F3 for the
// next place, Shift+F3 for the one before). Non-modal; Esc closes it.
class ManualWindow : public QWidget {
    Q_OBJECT
public:
    // Reads the Markdown file; raises EngineError when it cannot be read.
    ManualWindow(const QString& manualFile, QWidget* parent);

    // Goes to the next (or the previous) place of the search text, round
    // the end of the text; says so under the text when there is none.
    void findNext(bool backwards = false);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillContents();
    void showHeading(int blockNumber);

    QTreeWidget* contents_ = nullptr;
    QTextBrowser* text_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLabel* searchResult_ = nullptr;
};

// The manual beside the program: the installed copy, or the build tree's,
// which keeps the installed layout relative to the program.
QString manualFile();

}  // namespace cablesel::ui
