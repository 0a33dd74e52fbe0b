#pragma once

#include <array>
#include <string>

#include <QMainWindow>
#include <QPointer>

#include "engine/CalculationResult.h"
#include "engine/InputTexts.h"
#include "ui/AnalysisPlugin.h"
#include "ui/CatalogueWindow.h"
#include "ui/ErrorReporter.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QFont;
class QMenu;
class QMenuBar;
class QPalette;
class QPushButton;
class QTabWidget;
class TAboutBox;

namespace cablesel::ui {
class AnalysisMenu;
class DesignDocument;
class ManualWindow;
}  // namespace cablesel::ui

// The main window: the eight inputs, the thirteen results and the verdict on
// three tabs, and the menu. It holds no engineering; it hands the input texts
// to the engine and shows what the engine hands back. The analysis windows
// see it as their host.
class TForm1 : public QMainWindow, private cablesel::ResultSink, private cablesel::ui::AnalysisHost {
    Q_OBJECT
public:
    explicit TForm1(cablesel::ui::ErrorReporter& reporter, QWidget* parent = nullptr);

    // The About window is created after the main window and shown by N2Click.
    void setAboutBox(TAboutBox* aboutBox);

    void Button1Click();
    void Button2Click();
    void N2Click();
    // "Помощь" > "Руководство" (F1): the manual's window.
    void showManual();

    // The texts of the eight inputs, and the method in force with its
    // inputs, as "Рассчитать" reads them.
    cablesel::InputTexts inputTexts() const override;
    void setInputTexts(const cablesel::InputTexts& texts);
    // What the last successful "Рассчитать" calculated.
    const cablesel::CalculationResult& lastCalculation() const { return lastCalculation_; }
    // The design file the window holds, opened and saved from the menu "Файл".
    cablesel::ui::DesignDocument& designDocument() { return *designDocument_; }
    // The menu "Анализ", whose windows hold the design's analysis options.
    cablesel::ui::AnalysisMenu& analysisMenu() { return *analysisMenu_; }
    // "Файл" > "Каталоги кабелей…"; the window while it is open, else null.
    void openCatalogueWindow();
    cablesel::ui::CatalogueWindow* catalogueWindow() const { return catalogueWindow_; }

private:
    void showValue(cablesel::ResultField field, double value) override;
    void showVerdict(const std::string& verdict) override;

    cablesel::CalculationOptions calculationOptions() const override;
    cablesel::ui::ErrorReporter& errorReporter() override;
    void setSagText(const QString& text) override;
    QWidget* windowParent() override;
    cablesel::AnalysisOptions analysisOptions() const override;
    void setAnalysisOptions(const cablesel::AnalysisOptions& options) override;

    void createInputTab();
    void createResultTab();
    void createClimateTab();
    void createMenu();
    void createMethodMenu(QMenuBar* bar, const QFont& font, const QPalette& colours);
    void setMethod(cablesel::CalculationMethod method);
    void editCodeMethodInputs();
    void showMethod();
    void chainTabOrder();
    void nameControlsForScreenReaders();

    cablesel::ui::ErrorReporter& reporter_;
    TAboutBox* aboutBox_ = nullptr;
    std::string decimalSeparator_ = ".";
    cablesel::CalculationResult lastCalculation_;
    cablesel::ui::DesignDocument* designDocument_ = nullptr;
    QPointer<cablesel::ui::CatalogueWindow> catalogueWindow_;

    QLabel* Label1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;

    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QComboBox* ComboBox4 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit18 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    QLabel* Label11 = nullptr;
    // The output edit boxes in ResultField order.
    std::array<QLineEdit*, cablesel::kResultFields.size()> outputEdits_{};

    cablesel::MethodInputs methodInputs_;
    QAction* catalogueMethodItem_ = nullptr;
    QAction* codeMethodItem_ = nullptr;
    QAction* codeMethodInputsItem_ = nullptr;

    QMenu* N1 = nullptr;
    QAction* N2 = nullptr;
    cablesel::ui::AnalysisMenu* analysisMenu_ = nullptr;
    cablesel::ui::ManualWindow* manualWindow_ = nullptr;
};
