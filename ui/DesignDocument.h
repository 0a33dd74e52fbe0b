#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "design/AnalysisOptions.h"
#include "design/TitleBlock.h"
#include "ui/DesignFileChooser.h"

class TForm1;

namespace cablesel {
class ReportModule;
class ReportModuleLoader;
}  // namespace cablesel

namespace cablesel::ui {

class ErrorReporter;

// The design the main window holds: the file it was opened from or saved
// to, and the analysis options saved with it. Opening and saving go through
// the window's own inputs and its "Рассчитать".
class DesignDocument : public QObject {
    Q_OBJECT
public:
    // The window's caption as it is now is the title without a file.
    // Errors of the report's windows go to the reporter, the window's own.
    DesignDocument(TForm1& window, ErrorReporter& reporter);
    ~DesignDocument() override;

    // "Открыть расчёт…": a file chosen by the user. A file that cannot be
    // read changes nothing and raises DesignFileError. Otherwise the inputs
    // and options are set and calculated as "Рассчитать" does (its error is
    // raised with the inputs left set); then the window lists, in a warning
    // box, what differs from the results saved in the file.
    void open();
    // The same for a file named on the command line.
    void openFile(const QString& path);
    // "Сохранить расчёт…": calculates the inputs without showing anything,
    // then asks where to save them with their results. A failing calculation
    // raises its error before anything is asked or written, and so does an
    // input of an analysis window that is no number (its options would not
    // be saved as shown).
    void save();
    // "Отчёт…": calculates the inputs without showing anything (a failing
    // calculation raises its error before anything is asked, and so does an
    // input of an analysis window that is no number, as for saving), then
    // lets the report module ask for the parts and show the report's print
    // preview, with the analysis options of this design. The module is
    // loaded the first time.
    void report();
    // "Основная надпись…": the report module's dialog edits the title block
    // that the next report prints and the design file keeps.
    void editTitleBlock();

    // At start: the first argument is the design to open. The window holds
    // one design, so further arguments are reported, not opened.
    void openArguments(const QStringList& arguments, ErrorReporter& reporter);

    const AnalysisOptions& analysisOptions() const { return analysisOptions_; }
    void setAnalysisOptions(const AnalysisOptions& options) { analysisOptions_ = options; }
    const TitleBlock& titleBlock() const { return titleBlock_; }
    // Empty while the window holds no file.
    const QString& filePath() const { return filePath_; }

    void setFileChooser(std::unique_ptr<DesignFileChooser> chooser);

    // The window's title: the file, the caption, and the method when it is
    // not the catalogue's.
    void refreshTitle();

signals:
    // An opened design's options took the place of those before.
    void analysisOptionsReplaced();

private:
    void setFilePath(const QString& path);
    QString startFolder() const;
    QString suggestedReportFile() const;
    void showChanges(const std::vector<std::string>& changes);

    TForm1& window_;
    ErrorReporter& reporter_;
    QString caption_;
    std::unique_ptr<DesignFileChooser> chooser_;
    AnalysisOptions analysisOptions_;
    TitleBlock titleBlock_;
    QString filePath_;
    ReportModule& reportModule();

    std::unique_ptr<ReportModuleLoader> reportLoader_;
};

}  // namespace cablesel::ui
