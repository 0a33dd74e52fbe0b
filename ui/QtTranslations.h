#pragma once

class QCoreApplication;

namespace cablesel::ui {

// Qt's own catalogue of Russian texts (Debian's qt6-translations-l10n).
inline constexpr const char* kQtTranslationCatalogue = "qtbase_ru";

// Makes Qt's own texts (file, print and message dialogs, standard buttons,
// the context menu of an input) Russian, whatever the locale: every text of
// the program is Russian, and an English "Cancel" beside it is not. Returns
// false, after a warning, when the catalogue is not installed; the program
// then runs with Qt's English texts.
bool installQtTranslations(QCoreApplication& application);

}  // namespace cablesel::ui
