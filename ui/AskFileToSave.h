#pragma once

#include <QString>

class QWidget;

namespace cablesel::ui {

// Asks for the file to save into, starting in `folder`; empty when the user
// cancels. The suffix is added to a name typed without one.
QString askFileToSave(QWidget* parent, const QString& caption, const QString& folder, const QString& suggestedName,
                      const QString& filter, const QString& suffix);

}  // namespace cablesel::ui
