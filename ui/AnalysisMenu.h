#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QObject>

#include "ui/AnalysisPlugin.h"
#include "ui/AnalysisPluginLoader.h"

class QAction;
class QMenu;
class QMenuBar;

namespace cablesel::ui {

// The menu "Анализ" of the main window. Its items open the analysis windows,
// which live in a plugin with the charts library: both are loaded the first
// time an item is chosen, so that they cost nothing at start-up.
class AnalysisMenu : public QObject {
    Q_OBJECT
public:
    using PluginSource = std::function<AnalysisWindowsPlugin&()>;

    // Inserts the menu into the bar before `before`; the plugin is looked
    // for beside the running program (see analysisPluginFolders).
    AnalysisMenu(QMenuBar* bar, QAction* before, AnalysisHost& host, ErrorReporter& reporter);
    ~AnalysisMenu() override;

    // Where the plugin comes from in place of the program's folders (the
    // tests link the windows in, or name a folder).
    void setPluginSource(PluginSource source);

    // Lets the open analysis windows compute again; nothing happens while
    // none has been opened.
    void calculationSucceeded();
    void calculationFailed();
    // The windows made so far show the host's analysis options anew.
    void analysisOptionsReplaced();
    // See AnalysisWindows::inputNotSaved; empty while no window was made.
    std::string inputNotSaved() const;
    // See AnalysisWindows::poleListFile; empty while no window was made.
    std::string poleListFile() const;

    QMenu* menu() const { return menu_; }

private:
    void open(AnalysisKind kind);

    AnalysisHost& host_;
    QMenu* menu_ = nullptr;
    std::unique_ptr<AnalysisPluginLoader> loader_;
    PluginSource pluginSource_;
    std::unique_ptr<AnalysisWindows> windows_;
};

}  // namespace cablesel::ui
