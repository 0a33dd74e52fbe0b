#include "ui/Unit1.h"

#include <span>
#include <string_view>
#include <utility>

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QWindow>

#include "engine/CableType.h"
#include "engine/Calculation.h"
#include "engine/InputField.h"
#include "engine/NumberText.h"
#include "engine/ResultField.h"
#include "engine/TerrainKind.h"
#include "ui/AnalysisMenu.h"
#include "ui/Appearance.h"
#include "ui/CatalogueWindow.h"
#include "ui/CodeMethodDialog.h"
#include "ui/DesignDocument.h"
#include "ui/ManualWindow.h"
#include "ui/RegionalSettings.h"
#include "ui/Unit2.h"

using cablesel::ResultField;

namespace {

// Client area below the menu bar, in pixels at 96 dpi.
constexpr int kClientWidth = 514;
constexpr int kClientHeight = 307;
constexpr QPoint kWindowPosition(423, 188);
constexpr QSize kOutputEditSize(49, 21);

const QColor kFormColour = Qt::white;
const QColor kFormTextColour = Qt::blue;
const QColor kVerdictColour = Qt::red;

// An output edit box with the caption of its field to its left; tables
// below list them in tab order.
struct OutputBox {
    ResultField field;
    const char* name;
    QPoint position;
    const char* captionName;
    QPoint captionPosition;
};

const OutputBox kResultTabBoxes[] = {
    {ResultField::maxSag, "Edit4", {288, 80}, "Label6", {80, 88}},
    {ResultField::maxTension, "Edit6", {288, 104}, "Label8", {16, 112}},
    {ResultField::plus5Tension, "Edit15", {288, 184}, "Label30", {104, 192}},
    {ResultField::plus5Sag, "Edit16", {288, 160}, "Label29", {168, 168}},
    {ResultField::longTermLoad, "Edit17", {408, 216}, "Label31", {80, 224}},
};

const OutputBox kClimateTabBoxes[] = {
    {ResultField::plus50Sag, "Edit5", {192, 56}, "Label16", {72, 64}},
    {ResultField::plus50Tension, "Edit8", {192, 80}, "Label17", {8, 88}},
    {ResultField::minus50Sag, "Edit9", {456, 56}, "Label19", {336, 64}},
    {ResultField::minus50Tension, "Edit10", {456, 80}, "Label20", {272, 88}},
    {ResultField::iceOnlySag, "Edit11", {192, 168}, "Label24", {72, 176}},
    {ResultField::iceOnlyTension, "Edit12", {192, 192}, "Label25", {8, 200}},
    {ResultField::windOnlySag, "Edit13", {456, 168}, "Label26", {336, 176}},
    {ResultField::windOnlyTension, "Edit14", {456, 192}, "Label27", {272, 200}},
};

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The captions of a field's block, from the engine's table of result fields.
std::string_view headingOf(ResultField field) { return cablesel::resultFieldDefinition(field).heading; }
std::string_view groupOf(ResultField field) { return cablesel::resultFieldDefinition(field).group; }

// Labels size themselves to their text, as the layout's labels do.
QLabel* addLabel(QWidget* parent, const char* name, std::string_view text, QPoint position) {
    auto* label = new QLabel(fromUtf8(text), parent);
    label->setObjectName(name);
    label->move(position);
    label->adjustSize();
    return label;
}

QLineEdit* addEdit(QWidget* parent, const char* name, const char* text, QRect geometry) {
    auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    return edit;
}

// The text as if typed; the item of that text, if any, becomes current.
void setComboText(QComboBox* combo, const QString& text) {
    combo->setCurrentIndex(combo->findText(text));
    combo->setEditText(text);
}

// Editable: the user may pick an item or type any text; typed texts are
// never added to the list, and the list keeps its order.
QComboBox* addComboBox(QWidget* parent, const char* name, const QStringList& items, const char* text, QRect geometry) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    // The engine compares the text exactly, letter case included. Qt's
    // default completer ignores case and completes inline, so it would
    // calculate (and show) an item in place of what was typed; without a
    // completer the box also matches its items case-sensitively when the
    // editing ends, which leaves the text as typed.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(items);
    setComboText(combo, QString::fromUtf8(text));
    combo->setGeometry(geometry);
    return combo;
}

// Neither button is a default button: Enter never starts a calculation.
QPushButton* addButton(QWidget* parent, const char* name, const char* text, QRect geometry) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(geometry);
    return button;
}

QWidget* addTabSheet(QTabWidget* pages, const char* name, std::string_view caption) {
    auto* sheet = new QWidget;
    sheet->setObjectName(name);
    pages->addTab(sheet, fromUtf8(caption));
    return sheet;
}

// The boxes with their captions; each box is filed under its field.
void addOutputBoxes(QWidget* sheet, std::span<const OutputBox> boxes, std::span<QLineEdit*> editOfField) {
    for (const OutputBox& box : boxes) {
        addLabel(sheet, box.captionName, cablesel::resultFieldDefinition(box.field).caption, box.captionPosition);
        editOfField[static_cast<std::size_t>(box.field)] =
            addEdit(sheet, box.name, "", {box.position, kOutputEditSize});
    }
}

QStringList regionItems() { return {"1", "2", "3", "4", "5", "6", "7"}; }

QStringList cableTypeItems() {
    QStringList items;
    for (cablesel::CableType type : cablesel::kCableTypeListOrder)
        items << fromUtf8(cablesel::cableTypeDefinition(type).name);
    return items;
}

QStringList terrainItems() {
    QStringList items;
    for (const cablesel::TerrainDefinition& terrain : cablesel::kTerrains) items << fromUtf8(terrain.name);
    return items;
}

}  // namespace

TForm1::TForm1(cablesel::ui::ErrorReporter& reporter, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint),
      reporter_(reporter) {
    setObjectName("Form1");
    setWindowTitle(QString::fromUtf8("Выбор оптического кабеля ООО \"Ревон\""));
    setFont(cablesel::ui::formFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kFormColour);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(role, kFormTextColour);
    setPalette(colours);
    designDocument_ = new cablesel::ui::DesignDocument(*this, reporter_);

    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    Label1 = addLabel(client, "Label1", "Выбор оптического кабеля производства ООО \"Ревон\"", {112, 8});
    PageControl1 = new QTabWidget(client);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(0, 24, 513, 281);
    TabSheet1 = addTabSheet(PageControl1, "TabSheet1", "Исходные данные");
    TabSheet2 = addTabSheet(PageControl1, "TabSheet2", cablesel::resultTabCaption(cablesel::ResultTab::selection));
    TabSheet3 = addTabSheet(PageControl1, "TabSheet3", cablesel::resultTabCaption(cablesel::ResultTab::temperatures));
    createInputTab();
    createResultTab();
    createClimateTab();
    createMenu();
    chainTabOrder();
    nameControlsForScreenReaders();
    PageControl1->setCurrentWidget(TabSheet1);
    Edit1->setFocus();

    // Fixed size: the client area plus the menu bar above it.
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    move(kWindowPosition);

    // Minimise only, without the window menu. QWidget adds the window-menu
    // hint to every window with a minimise button; the native window, which
    // the window manager sees (_MOTIF_WM_HINTS under X11), gets the flags
    // without it.
    create();
    windowHandle()->setFlags(windowHandle()->flags() & ~Qt::WindowSystemMenuHint);
}

void TForm1::setAboutBox(TAboutBox* aboutBox) { aboutBox_ = aboutBox; }

void TForm1::createInputTab() {
    QWidget* sheet = TabSheet1;
    using cablesel::inputCaption;
    using cablesel::InputField;
    addLabel(sheet, "Label3", inputCaption(InputField::span), {72, 24});
    addLabel(sheet, "Label7", inputCaption(InputField::sagPercent), {8, 48});
    addLabel(sheet, "Label4", inputCaption(InputField::windRegion), {32, 72});
    addLabel(sheet, "Label5", inputCaption(InputField::icingRegion), {112, 96});
    addLabel(sheet, "Label9", inputCaption(InputField::cableType), {168, 120});
    addLabel(sheet, "Label10", inputCaption(InputField::fibreCount), {184, 144});
    addLabel(sheet, "Label2", inputCaption(InputField::terrain), {80, 168});
    addLabel(sheet, "Label32", inputCaption(InputField::suspensionHeight), {280, 192});

    // The default texts are the engine's defaults, which the command line shares.
    const cablesel::InputTexts defaults;
    Edit1 = addEdit(sheet, "Edit1", defaults.span.c_str(), {392, 16, 49, 21});
    Edit2 = addEdit(sheet, "Edit2", defaults.sagPercent.c_str(), {392, 40, 49, 21});
    ComboBox3 = addComboBox(sheet, "ComboBox3", regionItems(), defaults.windRegion.c_str(), {392, 64, 49, 21});
    ComboBox2 = addComboBox(sheet, "ComboBox2", regionItems(), defaults.icingRegion.c_str(), {392, 88, 49, 21});
    ComboBox4 = addComboBox(sheet, "ComboBox4", cableTypeItems(), defaults.cableType.c_str(), {376, 112, 65, 21});
    Edit3 = addEdit(sheet, "Edit3", defaults.fibreCount.c_str(), {392, 136, 49, 21});
    ComboBox1 = addComboBox(sheet, "ComboBox1", terrainItems(), defaults.terrain.c_str(), {240, 160, 201, 21});
    Edit18 = addEdit(sheet, "Edit18", defaults.suspensionHeight.c_str(), {392, 184, 49, 21});
    Button1 = addButton(sheet, "Button1", "Рассчитать", {344, 220, 75, 25});
    Button2 = addButton(sheet, "Button2", "Выход", {424, 220, 75, 25});

    // Every handler reports its errors itself: nothing may unwind into Qt.
    using cablesel::ui::reportingErrors;
    connect(Button1, &QPushButton::clicked, this, reportingErrors(reporter_, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, reportingErrors(reporter_, [this] { Button2Click(); }));
}

void TForm1::createResultTab() {
    QWidget* sheet = TabSheet2;
    Label11 = addLabel(sheet, "Label11", "Необходимо выбрать кабель на ...кН", {8, 16});
    Label11->setFont(cablesel::ui::verdictFont());
    // Drawn on the desktop scheme's window colour, not see-through.
    QPalette colours = Label11->palette();
    colours.setColor(QPalette::Window, QApplication::palette().color(QPalette::Base));
    colours.setColor(QPalette::WindowText, kVerdictColour);
    Label11->setPalette(colours);
    Label11->setAutoFillBackground(true);
    Label11->adjustSize();

    addLabel(sheet, "Label12", headingOf(ResultField::maxSag), {120, 40});
    addLabel(sheet, "Label13", cablesel::resultFieldDefinition(ResultField::maxSag).note, {16, 64});
    addLabel(sheet, "Label28", headingOf(ResultField::plus5Sag), {144, 144});
    addOutputBoxes(sheet, kResultTabBoxes, outputEdits_);
}

void TForm1::createClimateTab() {
    QWidget* sheet = TabSheet3;
    addLabel(sheet, "Label14", groupOf(ResultField::plus50Sag), {184, 16});
    addLabel(sheet, "Label15", headingOf(ResultField::plus50Sag), {0, 40});
    addLabel(sheet, "Label18", headingOf(ResultField::minus50Sag), {264, 40});
    addLabel(sheet, "Label21", groupOf(ResultField::iceOnlySag), {208, 120});
    addLabel(sheet, "Label22", headingOf(ResultField::iceOnlySag), {8, 144});
    addLabel(sheet, "Label23", headingOf(ResultField::windOnlySag), {272, 144});
    addOutputBoxes(sheet, kClimateTabBoxes, outputEdits_);
}

void TForm1::createMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    // The menu is the desktop's, not part of the blue-on-white form. An
    // application font or palette counts as unset until marked resolved.
    QFont desktopFont = QApplication::font();
    desktopFont.setResolveMask(QFont::AllPropertiesResolved);
    QPalette desktopColours = QApplication::palette();
    desktopColours.setResolveMask(~QPalette::ResolveMask{});
    bar->setFont(desktopFont);
    bar->setPalette(desktopColours);

    // "Файл" first. Its items have no layout names of their own.
    using cablesel::ui::reportingErrors;
    QMenu* file = bar->addMenu(QString::fromUtf8("Файл"));
    file->setObjectName("FileMenu");
    file->setFont(desktopFont);
    file->setPalette(desktopColours);
    const auto addFileItem = [&](const char* name, const char* text, const QKeySequence& keys, auto handler) {
        QAction* item = file->addAction(QString::fromUtf8(text));
        item->setObjectName(name);
        item->setShortcut(keys);
        connect(item, &QAction::triggered, this, reportingErrors(reporter_, handler));
    };
    addFileItem("OpenDesign", "Открыть расчёт…", QKeySequence(Qt::CTRL | Qt::Key_O),
                [this] { designDocument_->open(); });
    addFileItem("SaveDesign", "Сохранить расчёт…", QKeySequence(Qt::CTRL | Qt::Key_S),
                [this] { designDocument_->save(); });
    file->addSeparator();
    addFileItem("ReportDesign", "Отчёт…", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { designDocument_->report(); });
    addFileItem("EditTitleBlock", "Основная надпись…", {}, [this] { designDocument_->editTitleBlock(); });
    file->addSeparator();
    addFileItem("CableCatalogues", "Каталоги кабелей…", {}, [this] { openCatalogueWindow(); });
    file->addSeparator();
    addFileItem("ExitProgram", "Выход", {}, [this] { Button2Click(); });

    createMethodMenu(bar, desktopFont, desktopColours);

    N1 = bar->addMenu(QString::fromUtf8("Помощь"));
    N1->setObjectName("N1");
    N1->setFont(desktopFont);
    N1->setPalette(desktopColours);
    QAction* manual = N1->addAction(QString::fromUtf8("Руководство"));
    manual->setObjectName("ShowManual");
    manual->setShortcut(QKeySequence::HelpContents);
    connect(manual, &QAction::triggered, this, cablesel::ui::reportingErrors(reporter_, [this] { showManual(); }));
    N2 = N1->addAction(QString::fromUtf8("О программе"));
    N2->setObjectName("N2");
    connect(N2, &QAction::triggered, this, cablesel::ui::reportingErrors(reporter_, [this] { N2Click(); }));
    analysisMenu_ = new cablesel::ui::AnalysisMenu(bar, N1->menuAction(), *this, reporter_);
    connect(designDocument_, &cablesel::ui::DesignDocument::analysisOptionsReplaced, analysisMenu_,
            &cablesel::ui::AnalysisMenu::analysisOptionsReplaced);
}

void TForm1::showManual() {
    // Made on first use and kept, so that it opens where the user left it.
    if (manualWindow_ == nullptr) manualWindow_ = new cablesel::ui::ManualWindow(cablesel::ui::manualFile(), this);
    manualWindow_->show();
    manualWindow_->raise();
    manualWindow_->activateWindow();
}

// "Расчёт": the method as a choice, and the inputs of the code's method,
// offered only while it is in force.
void TForm1::createMethodMenu(QMenuBar* bar, const QFont& font, const QPalette& colours) {
    QMenu* menu = bar->addMenu(QString::fromUtf8("Расчёт"));
    menu->setObjectName("MethodMenu");
    menu->setFont(font);
    menu->setPalette(colours);
    auto* methods = new QActionGroup(menu);
    methods->setExclusive(true);
    const auto addMethod = [&](const char* name, cablesel::CalculationMethod method) {
        const std::string_view text = cablesel::calculationMethodDefinition(method).name;
        QString caption = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        caption[0] = caption[0].toUpper();
        QAction* item = menu->addAction(caption);
        item->setObjectName(name);
        item->setCheckable(true);
        methods->addAction(item);
        connect(item, &QAction::triggered, this,
                cablesel::ui::reportingErrors(reporter_, [this, method] { setMethod(method); }));
        return item;
    };
    catalogueMethodItem_ = addMethod("CatalogueMethod", cablesel::CalculationMethod::catalogue);
    codeMethodItem_ = addMethod("CodeMethod", cablesel::CalculationMethod::pue7);
    menu->addSeparator();
    codeMethodInputsItem_ = menu->addAction(QString::fromUtf8("Коэффициенты ПУЭ-7…"));
    codeMethodInputsItem_->setObjectName("CodeMethodInputs");
    connect(codeMethodInputsItem_, &QAction::triggered, this,
            cablesel::ui::reportingErrors(reporter_, [this] { editCodeMethodInputs(); }));
    showMethod();
}

void TForm1::setMethod(cablesel::CalculationMethod method) {
    if (methodInputs_.method == method) return;
    methodInputs_.method = method;
    showMethod();
    // What the window shows must be the method's in force: once calculated,
    // it is calculated anew.
    if (lastCalculation_.rowsEvaluated > 0) Button1Click();
}

void TForm1::editCodeMethodInputs() {
    cablesel::ui::CodeMethodDialog dialog(methodInputs_, cablesel::ui::userDecimalSeparator(), reporter_, this);
    if (dialog.exec() != QDialog::Accepted || dialog.inputs() == methodInputs_) return;
    methodInputs_ = dialog.inputs();
    if (lastCalculation_.rowsEvaluated > 0) Button1Click();
}

void TForm1::showMethod() {
    const bool code = methodInputs_.method == cablesel::CalculationMethod::pue7;
    if (catalogueMethodItem_ != nullptr) {
        catalogueMethodItem_->setChecked(!code);
        codeMethodItem_->setChecked(code);
        codeMethodInputsItem_->setEnabled(code);
    }
    if (designDocument_ != nullptr) designDocument_->refreshTitle();
}

void TForm1::openCatalogueWindow() {
    // Made anew on each opening, so that it reads the files as they are now.
    if (catalogueWindow_ == nullptr)
        catalogueWindow_ = new cablesel::ui::CatalogueWindow(calculationOptions().catalogueDirectory, reporter_, this);
    catalogueWindow_->show();
    catalogueWindow_->raise();
    catalogueWindow_->activateWindow();
}

void TForm1::chainTabOrder() {
    // The layout's order, which does not follow the rows: the wind region
    // comes last on the input tab.
    QList<QWidget*> chain = {PageControl1, Edit1,   Edit2,     ComboBox2, ComboBox4, Edit3,
                             Button1,      Button2, ComboBox1, Edit18,    ComboBox3};
    for (const OutputBox& box : kResultTabBoxes) chain.append(outputEdits_[static_cast<std::size_t>(box.field)]);
    for (const OutputBox& box : kClimateTabBoxes) chain.append(outputEdits_[static_cast<std::size_t>(box.field)]);
    for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// What a screen reader announces for each control (and what the end-to-end
// test finds them by). Inputs take their caption; an output box takes its
// caption after the heading of its block, since the same captions repeat in
// every block. Every caption becomes its control's buddy, which also gives
// the label-for relation. Nothing visible changes.
void TForm1::nameControlsForScreenReaders() {
    const auto caption = [this](const char* name) { return findChild<QLabel*>(name); };

    const std::pair<QWidget*, const char*> inputs[] = {
        {Edit1, "Label3"},     {Edit2, "Label7"},  {ComboBox3, "Label4"}, {ComboBox2, "Label5"},
        {ComboBox4, "Label9"}, {Edit3, "Label10"}, {ComboBox1, "Label2"}, {Edit18, "Label32"},
    };
    for (const auto& [control, captionName] : inputs) {
        QLabel* label = caption(captionName);
        label->setBuddy(control);
        control->setAccessibleName(label->text());
        // Qt on Linux names a combo box after its current text; its edit
        // field carries the caption.
        if (auto* combo = qobject_cast<QComboBox*>(control)) combo->lineEdit()->setAccessibleName(label->text());
    }

    // The long-term load has no heading: it is a property of the cable.
    const auto nameOutput = [&](const OutputBox& box) {
        QLineEdit* edit = outputEdits_[static_cast<std::size_t>(box.field)];
        QLabel* label = caption(box.captionName);
        label->setBuddy(edit);
        edit->setAccessibleName(QString::fromStdString(cablesel::resultFieldTitle(box.field)));
    };
    for (const OutputBox& box : kResultTabBoxes) nameOutput(box);
    for (const OutputBox& box : kClimateTabBoxes) nameOutput(box);

    Button1->setAccessibleName(Button1->text());
    Button2->setAccessibleName(Button2->text());
    // The verdict is read out as its text, which changes; the description
    // says what it is.
    Label11->setAccessibleDescription(QString::fromUtf8("Итог выбора кабеля"));
}

void TForm1::setInputTexts(const cablesel::InputTexts& texts) {
    Edit1->setText(QString::fromStdString(texts.span));
    Edit2->setText(QString::fromStdString(texts.sagPercent));
    setComboText(ComboBox3, QString::fromStdString(texts.windRegion));
    setComboText(ComboBox2, QString::fromStdString(texts.icingRegion));
    setComboText(ComboBox4, QString::fromStdString(texts.cableType));
    Edit3->setText(QString::fromStdString(texts.fibreCount));
    setComboText(ComboBox1, QString::fromStdString(texts.terrain));
    Edit18->setText(QString::fromStdString(texts.suspensionHeight));
    methodInputs_ = texts.method;
    showMethod();
}

cablesel::InputTexts TForm1::inputTexts() const {
    cablesel::InputTexts texts;
    texts.span = Edit1->text().toStdString();
    texts.sagPercent = Edit2->text().toStdString();
    texts.windRegion = ComboBox3->currentText().toStdString();
    texts.icingRegion = ComboBox2->currentText().toStdString();
    texts.cableType = ComboBox4->currentText().toStdString();
    texts.fibreCount = Edit3->text().toStdString();
    texts.terrain = ComboBox1->currentText().toStdString();
    texts.suspensionHeight = Edit18->text().toStdString();
    texts.method = methodInputs_;
    return texts;
}

cablesel::CalculationOptions TForm1::calculationOptions() const {
    cablesel::CalculationOptions options;
    options.decimalSeparator = cablesel::ui::userDecimalSeparator();
    return options;
}

cablesel::ui::ErrorReporter& TForm1::errorReporter() { return reporter_; }

void TForm1::setSagText(const QString& text) { Edit2->setText(text); }

QWidget* TForm1::windowParent() { return this; }

cablesel::AnalysisOptions TForm1::analysisOptions() const { return designDocument_->analysisOptions(); }

void TForm1::setAnalysisOptions(const cablesel::AnalysisOptions& options) {
    designDocument_->setAnalysisOptions(options);
}

void TForm1::Button1Click() {
    // The window shows every value with the separator it read them with.
    const cablesel::CalculationOptions options = calculationOptions();
    decimalSeparator_ = options.decimalSeparator;
    try {
        lastCalculation_ = cablesel::runCalculation(inputTexts(), *this, options);
    } catch (...) {
        // The error box is the caller's; the analysis windows only learn
        // that what they show is no longer current.
        analysisMenu_->calculationFailed();
        throw;
    }
    PageControl1->setCurrentWidget(TabSheet2);
    analysisMenu_->calculationSucceeded();
}

void TForm1::Button2Click() { close(); }

void TForm1::N2Click() {
    if (aboutBox_ != nullptr) aboutBox_->exec();
}

void TForm1::showValue(ResultField field, double value) {
    outputEdits_[static_cast<std::size_t>(field)]->setText(
        QString::fromStdString(cablesel::formatCutValue(value, decimalSeparator_)));
}

void TForm1::showVerdict(const std::string& verdict) {
    Label11->setText(QString::fromStdString(verdict));
    Label11->adjustSize();
}
