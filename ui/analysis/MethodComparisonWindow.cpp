/*
 * Sets the results of two calculation methods side by side in two tables of three columns: the
 * quantity, the catalogue's value, the PUE-7 value. compute() runs the comparison first, sorts its
 * sections into the outcome table and the load case table, and then replaces headers, rows and the
 * summary of the inputs. The helpers above it turn figures into cells and decide from the texts as
 * shown whether a pair is marked as different. Section rows are remembered by their index, because
 * their spans can be set once the rows are in the view.
 */
#include "ui/analysis/MethodComparisonWindow.h"

#include <array>
#include <charconv>
#include <optional>
#include <system_error>

#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "analysis/MethodComparison.h"
#include "engine/NumberText.h"
#include "ui/ScreenFit.h"
#include "ui/analysis/AnalysisFormat.h"
#include "ui/analysis/ResultTable.h"

namespace cablesel::ui {
namespace {

const QColor kDifferenceBackground(0xff, 0xe5, 0x8f);
const QColor kSectionBackground(0xe4, 0xe7, 0xeb);
// Enough for the thousandths of the coefficients and the loads' fourth
// decimal, where the two methods part.
constexpr int kShownDecimals = 4;

// The length goes along with the pointer, since a string_view need not end in a zero byte.
QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Cut, not rounded, as every number of the program; a quantity of the
// table to its decimals, the rest to kShownDecimals without trailing zeros.
QString numberText(double value, std::string_view separator, const Quantity* quantity = nullptr) {
    // A known quantity brings its own number of decimals, so the cutting below is for values
    // without one.
    if (quantity != nullptr) return QString::fromStdString(quantityText(*quantity, value, separator));
    // The shortest decimal that reads back as the value, cut after the shown
    // places: a table's 0.71 shows as 0,71, not as its binary 0,70999….
    std::array<char, 512> buffer{};
    // 512 characters hold a double in fixed form: the largest has 309 digits before the point, the
    // smallest need fewer than 350 after it.
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (error != std::errc()) return QString::fromStdString(formatGeneral(value, separator));
    QString text = QString::fromLatin1(buffer.data(), end - buffer.data());
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0) {
        // With four places 1.23456 becomes 1.2345. 3.00001 becomes 3.0000, loses its zeros and
        // then the bare point, and shows as 3. A text shorter than the cut, such as 2.5, stays
        // whole.
        text.truncate(point + 1 + kShownDecimals);
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    // A small negative value loses its digits but keeps its sign: -0.00001 is cut to -0.0000 and
    // trimmed to -0, which is shown as 0.
    if (text == QStringLiteral("-0")) text = QStringLiteral("0");
    // The separator goes in last, because the cutting and trimming above look for a point.
    return text.replace(u'.', fromUtf8(separator));
}

// Without `inForce` the comparison below is false for either method, which gives the plain header.
// The name must have at least one character, as its first one is raised to upper case.
QString methodHeader(CalculationMethod method, std::optional<CalculationMethod> inForce = std::nullopt) {
    QString name = fromUtf8(calculationMethodDefinition(method).name);
    name[0] = name[0].toUpper();
    return method == inForce ? name + QString::fromUtf8("\n(действует)") : name;
}

// Changes the bold flag on a copy of the item's font, so its other font settings stay.
void markDifferent(QStandardItem* item) {
    item->setBackground(kDifferenceBackground);
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
}

// Builds the three cells of a figure: name, catalogue, PUE-7. A value that is absent becomes a
// dash. Marking needs both differs() and two different texts: without a quantity, 12.34561 and
// 12.34568 both show as 12.3456 and stay unmarked.
QList<QStandardItem*> figureRow(const ComparedFigure& figure, std::string_view separator) {
    const auto cell = [&](const std::optional<double>& value) {
        return ResultTable::numberItem(value ? numberText(*value, separator, figure.quantity) : QString::fromUtf8("—"));
    };
    QList<QStandardItem*> row{ResultTable::textItem(fromUtf8(figure.name)), cell(figure.catalogue), cell(figure.code)};
    // A difference below the last shown digit is none the designer can read.
    if (figure.differs() && row[1]->text() != row[2]->text()) {
        markDifferent(row[1]);
        markDifferent(row[2]);
    }
    return row;
}

QList<QStandardItem*> sectionRow(const std::string& title) {
    QStandardItem* item = ResultTable::textItem(fromUtf8(title));
    item->setBackground(kSectionBackground);
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
    // Two empty items fill the other columns, so the row has as many cells as its neighbours
    // although the title is spanned over them.
    return {item, ResultTable::textItem({}), ResultTable::textItem({})};
}

// The calculation's verdict, or its error in place of every figure.
QStandardItem* verdictItem(const MethodRun& run) {
    if (run.error) {
        QStandardItem* item = ResultTable::textItem(QString::fromUtf8("Ошибка: ") + QString::fromStdString(*run.error));
        // The message can be longer than the column is wide; the tooltip gives it in full.
        item->setToolTip(item->text());
        ResultTable::markFailing({item});
        return item;
    }
    return ResultTable::textItem(QString::fromStdString(run.result.verdict));
}

QList<QStandardItem*> verdictRow(const MethodComparison& comparison) {
    QList<QStandardItem*> row{ResultTable::textItem(QString::fromUtf8("Итог выбора кабеля")),
                              verdictItem(comparison.catalogue), verdictItem(comparison.code)};
    // A run that ended in an error has no verdict to compare. Its cell already carries the failing
    // colours, which the difference marking would paint over.
    const bool bothCalculated = !comparison.catalogue.error && !comparison.code.error;
    if (bothCalculated && comparison.catalogue.result.verdict != comparison.code.result.verdict) {
        markDifferent(row[1]);
        markDifferent(row[2]);
    }
    return row;
}

// The section rows span the table, so that their titles read whole.
void showRows(ResultTable& table, const QList<QList<QStandardItem*>>& rows, const QList<int>& sectionRows) {
    // Spans are kept by the view and not by the items, so those of the previous result go before
    // its rows do, and the new ones are set when their rows exist.
    table.view()->clearSpans();
    table.setRows(rows);
    for (const int row : sectionRows) table.view()->setSpan(row, 0, 1, 3);
}

QString methodInputsText(const MethodInputs& inputs, std::string_view separator) {
    const auto number = [&](double value) { return numberText(value, separator); };
    // Puts a plus before values above zero: 5 shows as +5, 0 as 0, and -40 keeps its own minus.
    const auto signedNumber = [&](double value) {
        return (value > 0 ? QStringLiteral("+") : QString()) + number(value);
    };
    // One arg() call with all the texts replaces the markers in a single pass, so a percent sign
    // inside an argument is not taken for a marker.
    return QString::fromUtf8(
               "Исходные данные ПУЭ-7: класс напряжения %1; двухцепные или многоцепные опоры: %2; "
               "γp по ветру %3, по гололёду %4; температура при гололёде и ветре %5 °C, "
               "наибольшая %6 °C, наименьшая %7 °C.")
        .arg(fromUtf8(voltageClassDefinition(inputs.voltageClass).name),
             inputs.multiCircuit ? QString::fromUtf8("да") : QString::fromUtf8("нет"),
             number(inputs.windRegionalFactor), number(inputs.iceRegionalFactor),
             signedNumber(inputs.iceWindTemperature), signedNumber(inputs.highestTemperature),
             signedNumber(inputs.lowestTemperature));
}

}  // namespace

const QColor& MethodComparisonWindow::differenceBackground() { return kDifferenceBackground; }

MethodComparisonWindow::MethodComparisonWindow(AnalysisHost& host)
    : AnalysisWindow(host, QString::fromUtf8("Сравнение методик"), "MethodComparisonWindow") {
    outcome_ = new ResultTable(QString::fromUtf8("Итог и климатические коэффициенты по двум методикам"),
                               QString::fromUtf8("сравнение-методик-итог.csv"), reporter(), this);
    outcome_->setObjectName("OutcomeTable");
    cases_ = new ResultTable(QString::fromUtf8("Нагрузки, стрелы и натяжения режимов по двум методикам"),
                             QString::fromUtf8("сравнение-методик-режимы.csv"), reporter(), this);
    cases_->setObjectName("CaseTable");
    for (ResultTable* table : {outcome_, cases_}) {
        // These headers stand until the first compute(), which sets them again with the method in
        // force marked.
        table->setHeaders({QString::fromUtf8("Величина"), methodHeader(CalculationMethod::catalogue),
                           methodHeader(CalculationMethod::pue7)});
        // Rows stand for quantities, not records: a click picks a cell.
        table->view()->setSelectionBehavior(QAbstractItemView::SelectItems);
        table->view()->setAlternatingRowColors(false);
    }

    legend_ = new QLabel(this);
    legend_->setObjectName("Legend");
    legend_->setText(QString::fromUtf8("<span style=\"background-color:%1\"><b>&nbsp;жирным на жёлтом&nbsp;</b></span>"
                                       " — значения по методикам различаются; «—» — величина не рассчитана")
                         .arg(kDifferenceBackground.name()));
    legend_->setWordWrap(true);
    // Under the summary, both across the window.
    summaryRow()->removeWidget(summary());
    // removeWidget() took the summary out of the row's layout but left the widget alive; here it
    // gets its new place, above the legend. The stretch of 1 lets the column take the spare width.
    auto* column = new QVBoxLayout;
    column->addWidget(summary());
    column->addWidget(legend_);
    summaryRow()->addLayout(column, 1);

    setBody(Qt::Vertical, outcome_, 380, cases_, 300);
    chainTabOrder(outcome_->tabStops() + cases_->tabStops());
    setMinimumSize(600, 440);
    fitToScreen(*this, {960, 760});
}

void MethodComparisonWindow::compute(const InputTexts& texts, const CalculationOptions& options) {
    // The comparison comes before the widgets are touched: if it throws, the tables and the
    // summary still show the previous result.
    const MethodComparison comparison = compareMethods(texts, options);
    const std::string_view separator = options.decimalSeparator;

    // The verdict is row 0 of the outcome table, so the section indexes recorded below already
    // count it.
    QList<QList<QStandardItem*>> outcomeRows{verdictRow(comparison)};
    QList<int> outcomeSections;
    QList<QList<QStandardItem*>> caseRows;
    QList<int> caseSections;
    for (const ComparedSection& section : comparison.sections) {
        const bool outcome = section.kind != ComparedSectionKind::loadCase;
        // Sections other than load cases share the outcome table. The reference lets the lines
        // below fill either list alike.
        QList<QList<QStandardItem*>>& rows = outcome ? outcomeRows : caseRows;
        // The outcome's figures follow the verdict without a title of their own.
        if (section.kind != ComparedSectionKind::outcome) {
            (outcome ? outcomeSections : caseSections) << static_cast<int>(rows.size());
            // The index was taken just before this row is added, so it is the title's own row. If
            // the verdict and four untitled figures came first, the list held five rows and the
            // title is row 5.
            rows << sectionRow(section.title);
        }
        for (const ComparedFigure& figure : section.figures) rows << figureRow(figure, separator);
    }

    // The method in force affects the headers alone; both methods' figures are shown whichever it
    // is.
    const CalculationMethod inForce = texts.method.method;
    for (ResultTable* table : {outcome_, cases_}) {
        // The model takes ownership of the header item and deletes the one it replaces, so
        // recomputing does not pile up items.
        table->model()->setHorizontalHeaderItem(1,
                                                new QStandardItem(methodHeader(CalculationMethod::catalogue, inForce)));
        table->model()->setHorizontalHeaderItem(2, new QStandardItem(methodHeader(CalculationMethod::pue7, inForce)));
    }
    showRows(*outcome_, outcomeRows, outcomeSections);
    showRows(*cases_, caseRows, caseSections);
    summary()->setText(methodInputsText(texts.method, separator));
}

}  // namespace cablesel::ui
