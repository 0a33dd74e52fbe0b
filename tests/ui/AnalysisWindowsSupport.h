#pragma once

// What the tests of the analysis windows share: the menu's texts, the
// decimal separator the main window takes, and the windows linked in.
#include <memory>
#include <string>

#include <QLocale>
#include <QString>

#include "engine/NumberText.h"
#include "ui/AnalysisPlugin.h"
#include "ui/analysis/AnalysisWindowSet.h"

namespace cablesel::testing {

inline const QString kAnalysisMenu = QString::fromUtf8("Анализ");
inline const QString kRatingsItem = QString::fromUtf8("Все марки кабеля…");
inline const QString kStringingItem = QString::fromUtf8("Монтажная таблица…");
inline const QString kSagWindowItem = QString::fromUtf8("Подбор стрелы провиса…");
inline const QString kSpanProfileItem = QString::fromUtf8("Профиль пролёта…");
inline const QString kRouteItem = QString::fromUtf8("Трасса…");
inline const QString kMethodsItem = QString::fromUtf8("Сравнение методик…");

// The separator the main window takes from the regional settings.
inline std::string decimalSeparator() {
    const std::string regional = QLocale::system().decimalPoint().toStdString();
    return isUsableDecimalSeparator(regional) ? regional : ".";
}

// A number written with "." as the user types it.
inline QString local(const char* number) {
    return QString::fromUtf8(number).replace(u'.', QString::fromStdString(decimalSeparator()));
}

// The analysis windows linked into a test, in place of the plugin.
class LinkedAnalysisWindows : public ui::AnalysisWindowsPlugin {
public:
    std::unique_ptr<ui::AnalysisWindows> createWindows(ui::AnalysisHost& host) override {
        return ui::createAnalysisWindows(host);
    }
};

}  // namespace cablesel::testing
