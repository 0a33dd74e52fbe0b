// The plugin's root object: the main window loads it when the menu
// "Анализ" is first used and asks it for the analysis windows.
#include <QObject>

#include "ui/AnalysisPlugin.h"
#include "ui/analysis/AnalysisWindowSet.h"

namespace cablesel::ui {

class AnalysisWindowsPluginRoot : public QObject, public AnalysisWindowsPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CABLESEL_ANALYSIS_WINDOWS_IID)
    Q_INTERFACES(cablesel::ui::AnalysisWindowsPlugin)
public:
    std::unique_ptr<AnalysisWindows> createWindows(AnalysisHost& host) override { return createAnalysisWindows(host); }
};

}  // namespace cablesel::ui

#include "AnalysisWindowsPlugin.moc"
