#pragma once

#include <QPluginLoader>
#include <QStringList>

namespace cablesel::ui {

class AnalysisWindowsPlugin;

// Where the plugin of the analysis windows may lie, in the order searched:
// the program's own folder (as the build tree has it), then the installed
// plugin folder relative to it. A plugin is code: it is never looked for in
// the working directory or a folder the environment names.
QStringList analysisPluginFolders(const QString& programFolder);

// Loads the plugin once, from the first of the folders that holds its file,
// and keeps it loaded.
class AnalysisPluginLoader {
public:
    explicit AnalysisPluginLoader(QStringList folders);

    // Raises EngineError with a Russian message naming the file when none
    // of the folders holds it, or when it does not load or is not the
    // plugin it claims to be.
    AnalysisWindowsPlugin& plugin();

private:
    QStringList folders_;
    QPluginLoader loader_;
    AnalysisWindowsPlugin* plugin_ = nullptr;
};

}  // namespace cablesel::ui
