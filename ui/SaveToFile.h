#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

namespace cablesel::ui {

// Asks for the file to save into, starting in `folder`; empty when the user
// cancels. The suffix is added to a name typed without one.
QString askFileToSave(QWidget* parent, const QString& caption, const QString& folder, const QString& suggestedName,
                      const QString& filter, const QString& suffix);

// Writes the bytes into the file as a whole or not at all (through a
// temporary file renamed over it; a character device is written into
// directly); raises EngineError with a Russian message naming the file and
// the reason (a full disk, no permission, not a file).
void saveFileAtomically(const QString& fileName, const QByteArray& bytes);

}  // namespace cablesel::ui
