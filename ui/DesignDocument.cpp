#include "ui/DesignDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include "analysis/RowEvaluation.h"
#include "design/CatalogueFingerprint.h"
#include "design/DesignChanges.h"
#include "design/DesignFile.h"
#include "design/DesignSnapshot.h"
#include "engine/EngineError.h"
#include "report/ReportModule.h"
#include "report/loader/ReportModuleLoader.h"
#include "ui/AnalysisMenu.h"
#include "ui/ErrorReporter.h"
#include "ui/RegionalSettings.h"
#include "ui/Unit1.h"

namespace cablesel::ui {
namespace {

std::filesystem::path pathOf(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

DesignDocument::DesignDocument(TForm1& window, ErrorReporter& reporter)
    : QObject(&window),
      window_(window),
      reporter_(reporter),
      caption_(window.windowTitle()),
      chooser_(std::make_unique<DialogDesignFileChooser>()) {}

DesignDocument::~DesignDocument() = default;

void DesignDocument::setFileChooser(std::unique_ptr<DesignFileChooser> chooser) { chooser_ = std::move(chooser); }

void DesignDocument::open() {
    const QString path = chooser_->fileToOpen(&window_, startFolder());
    if (!path.isEmpty()) openFile(path);
}

void DesignDocument::openFile(const QString& path) {
    const DesignRecord saved = readDesignFile(pathOf(path));
    // Typed under other regional settings, the real numbers carry another
    // separator; the calculation reads them with the user's.
    const std::string separator = userDecimalSeparator();
    window_.setInputTexts(withDecimalSeparator(saved.inputs, saved.decimalSeparator, separator));
    analysisOptions_ = saved.analysis;
    titleBlock_ = saved.titleBlock;
    emit analysisOptionsReplaced();
    setFilePath(path);

    window_.Button1Click();
    const CatalogueFingerprint catalogue = fingerprintCatalogue(window_.inputTexts(), {});
    const std::vector<std::string> changes =
        designChanges(saved, designResultsOf(window_.lastCalculation()), catalogue, separator);
    if (!changes.empty()) showChanges(changes);
}

void DesignDocument::save() {
    const std::string unsaved = window_.analysisMenu().inputNotSaved();
    if (!unsaved.empty()) throw EngineError("Расчёт не сохранён. " + unsaved);
    // The output boxes can be typed into, so what they show is no record:
    // the inputs are calculated afresh, the window left as it is.
    CalculationOptions options;
    options.decimalSeparator = userDecimalSeparator();
    DesignRecord record = recordDesign(window_.inputTexts(), analysisOptions_, options);
    record.titleBlock = titleBlock_;

    const QString chosen = chooser_->fileToSave(&window_, filePath_.isEmpty() ? startFolder() : filePath_);
    if (chosen.isEmpty()) return;
    const QString path = withDesignFileExtension(chosen);
    writeDesignFile(pathOf(path), record);
    setFilePath(path);
}

void DesignDocument::report() {
    const std::string unsaved = window_.analysisMenu().inputNotSaved();
    if (!unsaved.empty()) throw EngineError("Отчёт не составлен. " + unsaved);
    ReportJob job;
    job.texts = window_.inputTexts();
    job.options.decimalSeparator = userDecimalSeparator();
    job.analysis = analysisOptions_;
    // The route goes in, at first, once the route window has a pole list.
    job.poleListFile = window_.analysisMenu().poleListFile();
    job.parts.route = !job.poleListFile.empty();
    job.titleBlock = titleBlock_;
    // As saving does: the error before the module is loaded or anything asked.
    DiscardingSink nothingShown;
    runCalculation(job.texts, nothingShown, job.options);
    reportModule().openReport(job, QFile::encodeName(suggestedReportFile()).toStdString(), &window_, reporter_);
}

void DesignDocument::editTitleBlock() { reportModule().editTitleBlock(titleBlock_, &window_); }

ReportModule& DesignDocument::reportModule() {
    if (!reportLoader_) reportLoader_ = std::make_unique<ReportModuleLoader>();
    return reportLoader_->module();
}

void DesignDocument::openArguments(const QStringList& arguments, ErrorReporter& reporter) {
    if (arguments.isEmpty()) return;
    reportingErrors(reporter, [&] { openFile(arguments.front()); })();
    if (arguments.size() > 1) {
        reporter.reportError(QString::fromUtf8("Не открыто: \"") + arguments.mid(1).join(QString::fromUtf8("\", \"")) +
                             QString::fromUtf8("\". Окно открывает один файл расчёта, первый из названных"));
    }
}

void DesignDocument::setFilePath(const QString& path) {
    filePath_ = path;
    refreshTitle();
}

void DesignDocument::refreshTitle() {
    QString title = caption_;
    const CalculationMethod method = window_.inputTexts().method.method;
    if (method != CalculationMethod::catalogue)
        title += QString::fromUtf8(" — ") + QString::fromUtf8(calculationMethodDefinition(method).name);
    if (!filePath_.isEmpty()) title = QFileInfo(filePath_).fileName() + QString::fromUtf8(" — ") + title;
    window_.setWindowTitle(title);
}

// Beside the design last opened or saved, or else among the user's
// documents: the working directory is the catalogue folder, which an
// installed program may not write.
QString DesignDocument::startFolder() const {
    if (!filePath_.isEmpty()) return QFileInfo(filePath_).absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

// Beside the design and named after it, or "отчёт.pdf" in the start folder.
QString DesignDocument::suggestedReportFile() const {
    if (!filePath_.isEmpty()) {
        const QFileInfo design(filePath_);
        return design.absoluteDir().filePath(design.completeBaseName() + QStringLiteral(".pdf"));
    }
    return QDir(startFolder()).filePath(QString::fromUtf8("отчёт.pdf"));
}

void DesignDocument::showChanges(const std::vector<std::string>& changes) {
    QString text = QString::fromUtf8("Результаты расчёта изменились с момента сохранения:");
    // A bullet before each change: long lines wrap in the box.
    for (const std::string& change : changes) text += QString::fromUtf8("\n• ") + QString::fromStdString(change);
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), messageBoxText(text), QMessageBox::Ok,
                    &window_);
    box.setObjectName("ChangesBox");
    // Verdicts and file names are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace cablesel::ui
