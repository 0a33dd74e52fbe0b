/*
 * Builds the analysis menu from a table of items and passes the main window's events on to the
 * analysis windows. Choosing an item leads to open(), which on first use gets the plugin from the
 * current source, lets it create the windows for the host and keeps them for later choices. Until
 * then notifications do nothing and the queries return an empty string.
 */
#include "ui/AnalysisMenu.h"

#include <utility>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "ui/ErrorReporter.h"

namespace cablesel::ui {
namespace {

struct AnalysisItem {
    AnalysisKind kind;
    const char* name;
    const char* text;
};

const AnalysisItem kAnalysisItems[] = {
    {AnalysisKind::ratings, "AnalysisRatings", "Все марки кабеля…"},
    {AnalysisKind::stringing, "AnalysisStringing", "Монтажная таблица…"},
    {AnalysisKind::sagWindow, "AnalysisSagWindow", "Подбор стрелы провиса…"},
    {AnalysisKind::spanProfile, "AnalysisSpanProfile", "Профиль пролёта…"},
    {AnalysisKind::route, "AnalysisRoute", "Трасса…"},
    {AnalysisKind::methods, "AnalysisMethods", "Сравнение методик…"},
};

}  // namespace

AnalysisMenu::AnalysisMenu(QMenuBar* bar, QAction* before, AnalysisHost& host, ErrorReporter& reporter)
    : QObject(bar), host_(host) {
    setObjectName("AnalysisMenuItems");
    loader_ = std::make_unique<AnalysisPluginLoader>(analysisPluginFolders(QApplication::applicationDirPath()));
    // Nothing is loaded here: the loader is asked only when the source is called.
    pluginSource_ = [this]() -> AnalysisWindowsPlugin& { return loader_->plugin(); };

    menu_ = new QMenu(QString::fromUtf8("Анализ"), bar);
    menu_->setObjectName("AnalysisMenu");
    // The desktop's look, as the bar's other menu has it.
    menu_->setFont(bar->font());
    menu_->setPalette(bar->palette());
    bar->insertMenu(before, menu_);
    for (const AnalysisItem& item : kAnalysisItems) {
        QAction* action = menu_->addAction(QString::fromUtf8(item.text));
        action->setObjectName(item.name);
        const AnalysisKind kind = item.kind;
        // The first choice may throw while the plugin is being loaded, hence the wrapper. The kind
        // is captured by value because the loop variable is gone by then.
        connect(action, &QAction::triggered, this, reportingErrors(reporter, [this, kind] { open(kind); }));
    }
}

AnalysisMenu::~AnalysisMenu() = default;

void AnalysisMenu::setPluginSource(PluginSource source) { pluginSource_ = std::move(source); }

void AnalysisMenu::calculationSucceeded() {
    if (windows_) windows_->calculationSucceeded();
}

void AnalysisMenu::calculationFailed() {
    if (windows_) windows_->calculationFailed();
}

void AnalysisMenu::analysisOptionsReplaced() {
    if (windows_) windows_->analysisOptionsReplaced();
}

std::string AnalysisMenu::inputNotSaved() const { return windows_ ? windows_->inputNotSaved() : std::string(); }

std::string AnalysisMenu::poleListFile() const { return windows_ ? windows_->poleListFile() : std::string(); }

void AnalysisMenu::open(AnalysisKind kind) {
    // If this throws, windows_ stays null and the next choice tries again.
    if (!windows_) windows_ = pluginSource_().createWindows(host_);
    windows_->open(kind);
}

}  // namespace cablesel::ui
