/*
 * Loads Qt's translation catalogue from Qt's own translations folder and installs it in the
 * application, reporting by its result whether that worked.
 */
#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace cablesel::ui {

bool installQtTranslations(QCoreApplication& application) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Owned by the application, which outlives every window.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QString::fromLatin1(kQtTranslationCatalogue), folder)) {
        qWarning("Qt's Russian texts (%s in %s) are missing: package qt6-translations-l10n", kQtTranslationCatalogue,
                 qPrintable(folder));
        // Deleted here, since otherwise the empty translator would stay with the application until
        // it ends.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace cablesel::ui
