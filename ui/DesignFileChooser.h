#pragma once

#include <QString>

class QWidget;

namespace cablesel::ui {

// Asks the user which design file to open, or where to save one; an empty
// text when the user cancels.
class DesignFileChooser {
public:
    virtual ~DesignFileChooser() = default;
    virtual QString fileToOpen(QWidget* parent, const QString& startFolder) = 0;
    virtual QString fileToSave(QWidget* parent, const QString& suggestion) = 0;
};

// The desktop's file dialogs, showing design files.
class DialogDesignFileChooser : public DesignFileChooser {
public:
    QString fileToOpen(QWidget* parent, const QString& startFolder) override;
    QString fileToSave(QWidget* parent, const QString& suggestion) override;
};

// The file name with the design files' extension added when it has none.
QString withDesignFileExtension(const QString& path);

}  // namespace cablesel::ui
