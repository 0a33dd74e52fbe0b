/*
 * Finds the analysis plugin's file in the given folders, loads it on the first call of plugin()
 * and returns the same object afterwards. The first folder that holds the file wins. A missing
 * file, a failed load and a wrong interface each throw an EngineError with its own message, and
 * plugin_ stays null, so a later call searches again.
 */
#include "ui/AnalysisPluginLoader.h"

#include <utility>

#include <QDir>
#include <QFileInfo>

#include "CableselVersion.h"
#include "engine/EngineError.h"
#include "ui/AnalysisPlugin.h"

namespace cablesel::ui {
namespace {

[[noreturn]] void raise(const QString& message) { throw EngineError(message.toStdString()); }

}  // namespace

QStringList analysisPluginFolders(const QString& programFolder) {
    const QDir program(programFolder);
    // A relative path is resolved against the program's folder: "../lib" from "/opt/app/bin" would
    // give "/opt/app/lib".
    return {program.absolutePath(), QDir::cleanPath(program.absoluteFilePath(CABLESEL_PLUGINS_FROM_BINDIR))};
}

AnalysisPluginLoader::AnalysisPluginLoader(QStringList folders) : folders_(std::move(folders)) {}

AnalysisWindowsPlugin& AnalysisPluginLoader::plugin() {
    if (plugin_ != nullptr) return *plugin_;
    QString file;
    for (const QString& folder : folders_) {
        const QFileInfo candidate(QDir(folder), CABLESEL_ANALYSIS_PLUGIN_FILE);
        // Absolute, so that the loader searches no library path.
        if (candidate.isAbsolute() && candidate.exists()) {
            file = candidate.absoluteFilePath();
            break;
        }
    }
    if (file.isEmpty())
        raise(QString::fromUtf8("Модуль окон анализа не найден: нет файла %1 в папках %2")
                  .arg(CABLESEL_ANALYSIS_PLUGIN_FILE, folders_.join(QString::fromUtf8(", "))));
    loader_.setFileName(file);
    QObject* root = loader_.instance();
    if (root == nullptr)
        raise(QString::fromUtf8("Модуль окон анализа не загружается: %1 (%2)").arg(file, loader_.errorString()));
    // The cast goes by the interface's identifier string, so a plugin built with another one gives
    // null.
    plugin_ = qobject_cast<AnalysisWindowsPlugin*>(root);
    if (plugin_ == nullptr) raise(QString::fromUtf8("Модуль окон анализа не подходит к программе: %1").arg(file));
    return *plugin_;
}

}  // namespace cablesel::ui
