// The route window ("Анализ" > "Трасса…") driven as a user drives it: the
// menu clicked with the mouse, the pole list chosen in the file dialog by
// typing its name, inputs typed key by key, on the offscreen platform with
// the shipped catalogues in the working directory. What it shows is
// compared with the route calculated directly.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <QAbstractItemView>
#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include "analysis/PoleList.h"
#include "analysis/Route.h"
#include "charts/RouteChart.h"
#include "engine/CableType.h"
#include "tests/support/ErrorOf.h"
#include "tests/ui/AnalysisWindowTestSupport.h"
#include "tests/ui/ControlOf.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/AnalysisMenu.h"
#include "ui/ErrorReporter.h"
#include "ui/Unit1.h"
#include "ui/analysis/ChartPanel.h"
#include "ui/analysis/ResultTable.h"
#include "ui/analysis/RouteWindow.h"

using cablesel::Route;
using cablesel::RouteParameters;
using cablesel::testing::cut;
using cablesel::testing::headersOf;
using cablesel::testing::local;
using cablesel::testing::ModalAnswerer;
using cablesel::testing::options;
using cablesel::testing::quantityHeaders;
using cablesel::testing::shown;
using cablesel::testing::tableOf;
using cablesel::testing::typeInto;
using cablesel::ui::ResultTable;
using cablesel::ui::RouteWindow;

namespace {

// CABLESEL_TEST_DATA_DIR has to be a string literal, as it is joined with "/route/" at compile
// time. The closing slash lets the tests append a bare file name.
const QString kRouteData = QStringLiteral(CABLESEL_TEST_DATA_DIR "/route/");
namespace q = cablesel::quantities;

// Stands in every expected cell that has no value: a rating when no cable was found, a required
// clearance that was not given, the verdict of a span that was not checked.
const QString kNone = QString::fromUtf8("—");

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The expected side of the comparisons: reads the file and calculates the route without the
// window. The name goes through QFile::encodeName because one test uses a Cyrillic file name. A
// list the reader refuses makes the call fail with the reader's error, which
// badListsShowTheReadersMessage depends on.
Route routeOf(const QString& file, const cablesel::InputTexts& texts, std::optional<double> clearance) {
    RouteParameters parameters;
    parameters.clearance = clearance;
    return cablesel::computeRoute(cablesel::readPoleList(QFile::encodeName(file).toStdString()), texts, options(),
                                  parameters);
}

// Both numbers are zero-based places in the pole list and must lie within it. A span is named by
// from and from + 1, a section by its first and last pole, which may be further apart.
QString polesOf(const Route& route, std::size_t from, std::size_t to) {
    return text(route.poles.poles[from].name) + QString::fromUtf8(" — ") + text(route.poles.poles[to].name);
}

// The dash covers two cases: the calculation failed and left no result, or it ran and no cable
// fits. The result is tested first, so an empty one is not dereferenced.
QString ratingOf(const cablesel::DesignChoice& choice) {
    return choice.result && !choice.result->noCableFits ? shown(q::rating, choice.result->rating) : kNone;
}

// One string per section with its cells joined by '|', the form in which tableOf gives the shown
// table. The order of the cells must follow the headers listed in expectRouteShown.
QStringList expectedSections(const Route& route) {
    QStringList rows;
    for (std::size_t k = 0; k < route.sections.size(); ++k) {
        const cablesel::RouteSection& s = route.sections[k];
        // A choice without a result must carry an error, since the error is dereferenced here
        // without a test.
        QString verdict =
            s.choice.result ? text(s.choice.result->verdict) : QString::fromUtf8("ошибка: ") + text(*s.choice.error);
        // The section's own error is added only behind a real verdict. Without a result the cell
        // already reads "ошибка: …" and stays as it is.
        if (s.error && s.choice.result) verdict += QString::fromUtf8("; ошибка участка: ") + text(*s.error);
        // Sections are counted from 0 in the route and from 1 on the screen. The third cell gives
        // the lines of the pole list file where the first and last pole stand.
        rows << QStringList{QString::number(k + 1),
                            polesOf(route, s.firstPole, s.lastPole),
                            QString::fromUtf8("%1–%2")
                                .arg(route.poles.poles[s.firstPole].line)
                                .arg(route.poles.poles[s.lastPole].line),
                            shown(q::rulingSpan, s.rulingSpan),
                            shown(q::largestSpan, s.largestSpan),
                            shown(q::suspensionHeight, s.suspensionHeight),
                            ratingOf(s.choice),
                            verdict,
                            ratingOf(s.largestSpanChoice)}
                    .join(u'|');
    }
    return rows;
}

// Spans of all sections in one run, each row beginning with the number of its section. With two
// spans in section 1, the third row starts with "2".
QStringList expectedSpans(const Route& route) {
    QStringList rows;
    for (std::size_t k = 0; k < route.sections.size(); ++k)
        for (const cablesel::RouteSpan& span : route.sections[k].spans) {
            // The ground rise of a span is kept with the pole it starts from, while its end height
            // comes from the next pole. That is why both poles are looked up.
            const cablesel::Pole& from = route.poles.poles[span.fromPole];
            // Three states: not checked, passes, fails. The empty case has to be tested first, as
            // the value behind it is read straight after.
            const QString verdict = !span.passes   ? kNone
                                    : *span.passes ? QString::fromUtf8("проходит")
                                                   : QString::fromUtf8("не проходит");
            rows << QStringList{QString::number(k + 1),
                                polesOf(route, span.fromPole, span.fromPole + 1),
                                shown(q::spanLength, span.length),
                                shown(q::heightAtStart, from.height),
                                shown(q::heightAtEnd, route.poles.poles[span.fromPole + 1].height),
                                shown(q::groundRise, from.groundRise),
                                shown(q::largestVerticalSag, span.largestVerticalSag),
                                shown(q::clearance, span.clearance),
                                span.requiredClearance ? shown(q::requiredClearance, *span.requiredClearance) : kNone,
                                verdict}
                        .join(u'|');
        }
    return rows;
}

// The section must have a stringing table, which is not tested here. Its spanSags run parallel to
// the table's rows: entry r holds the sags of the single spans at the temperature of row r.
QStringList expectedStringing(const Route& route, std::size_t section) {
    const cablesel::SectionStringing& stringing = *route.sections[section].stringing;
    QStringList rows;
    for (std::size_t r = 0; r < stringing.table.rows.size(); ++r) {
        const cablesel::StringingRow& row = stringing.table.rows[r];
        QStringList cells = {shown(q::temperature, row.temperature), shown(q::tension, row.tension),
                             shown(q::sag, row.sag), shown(q::waveReturnTime, row.waveReturnTime)};
        // After the four fixed cells comes one sag for each span, so the width of the table
        // depends on the section.
        for (const double sag : stringing.spanSags[r]) cells << shown(q::sag, sag);
        rows << cells.join(u'|');
    }
    return rows;
}

// The summary's governing rating and failing spans, as the route has them.
QStringList expectedSummaryEnd(const Route& route) {
    // Begins as the text for a route without a governing rating and is replaced as a whole when
    // there is one. If only the section at index 1 lacks a cable, it ends as "нет: без кабеля
    // участки 2".
    QString governing = QString::fromUtf8("нет: без кабеля участки ");
    if (route.governing) {
        governing = QString::fromUtf8("%1 кН (участок %2)")
                        .arg(shown(q::rating, route.governing->rating))
                        .arg(route.governing->section + 1);
    } else {
        QStringList sections;
        for (const std::size_t k : route.sectionsWithoutCable) sections << QString::number(k + 1);
        governing += sections.join("; ");
    }
    // A failing span is stored as the index of its first pole, so the second pole is the next one.
    QStringList failing;
    for (const std::size_t from : route.failingSpans) failing << polesOf(route, from, from + 1);
    // One span with a required clearance is enough to count as checked. It separates "нет", where
    // spans were checked and none failed, from the text saying that no clearance was asked for.
    bool checked = false;
    for (const cablesel::RouteSection& s : route.sections)
        for (const cablesel::RouteSpan& span : s.spans) checked = checked || span.requiredClearance.has_value();
    // These two rows must be the last of the summary, in this order, because expectRouteShown
    // compares them with everything after the first four rows.
    return {QString::fromUtf8("Определяющий номинал|") + governing,
            QString::fromUtf8("Не проходят по габариту|") +
                (!failing.isEmpty() ? failing.join("; ")
                 : checked          ? QString::fromUtf8("нет")
                           : QString::fromUtf8("не проверялось: требуемый габарит не задан"))};
}

// Writes a file of the given bytes into the folder.
QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
    QString path = folder.filePath(name);
    QFile file(path);
    // Opening for writing empties an existing file, so a second call with the same name replaces
    // the contents. A failure ends the whole run through qFatal, since QVERIFY can't be used in a
    // function that returns a value.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    // The file is closed when it goes out of scope, so the bytes are on disk before the caller
    // opens the path.
    return path;
}

}  // namespace

// Qt Test runs the private slots in the order of declaration and feeds each test from the slot of
// the same name ending in _data. init and cleanup surround every data row, so each row has a main
// window of its own. Only the prepared file with the tall pole is shared.
class RouteWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void importsEachPoleList_data();
    void importsEachPoleList();
    void badListsShowTheReadersMessage_data();
    void badListsShowTheReadersMessage();
    void followsTheMainCalculationAndTheFile();
    void chartShowsTheLineOrOneSection();
    void keyboardOpensCalculatesAndCloses();
    void manyFailingSpansAreMarkedNotDrawn();

private:
    // Looks in the main window, not in the route window, and works only between init and cleanup,
    // while form_ is set.
    template <typename Widget>
    Widget* child(const char* name) const {
        return cablesel::testing::controlOf<Widget>(*form_, name);
    }
    // Reads the inputs at the moment of the call. An expected route must therefore be calculated
    // after the typing it should reflect and before any later typing.
    cablesel::InputTexts mainTexts() const { return cablesel::testing::mainInputTexts(*form_); }
    // A snapshot for proving that the route window leaves the main window alone: the open tab, the
    // text of Label11 and the line edits named "Edit" plus digits. Combo boxes are not part of it,
    // so a change there would go unnoticed.
    QStringList mainWindowState() const {
        QStringList state = {child<QTabWidget>("PageControl1")->currentWidget()->objectName(),
                             child<QLabel>("Label11")->text()};
        for (const QLineEdit* edit : form_->findChildren<QLineEdit*>(QRegularExpression("^Edit\\d+$")))
            state << edit->objectName() + "=" + edit->text();
        return state;
    }
    // The window is searched among the children of the main form by its object name, so it must be
    // parented to the form and keep the name "RouteWindow". qFatal is used as the function returns
    // a value.
    RouteWindow* openWindow() {
        cablesel::testing::chooseMenuItem(form_->menuBar(), QString::fromUtf8("Анализ"), QString::fromUtf8("Трасса…"));
        auto* window = form_->findChild<RouteWindow*>("RouteWindow");
        if (window == nullptr || !QTest::qWaitForWindowExposed(window)) qFatal("no route window");
        return window;
    }
    // "Открыть список опор…" clicked, the file's name typed into the dialog;
    // the message boxes that follow are noted and answered with OK.
    QList<cablesel::testing::SeenMessageBox> importFile(RouteWindow* window, const QString& file) {
        // Tells a dialog that never appeared from an import without messages. Both would otherwise
        // return an empty list.
        bool asked = false;
        // Must exist before the click, because the dialogs run inside it. The first handler takes
        // the file dialog, the second one message box after it, if any comes.
        ModalAnswerer answerer({[&](QWidget& dialog) {
                                    asked = true;
                                    cablesel::testing::chooseFileInDialog(dialog, file);
                                },
                                ModalAnswerer::pressOkOrYes});
        QTest::mouseClick(window->openButton(), Qt::LeftButton);
        if (!asked) qFatal("no file dialog came up");
        return answerer.seen();
    }
    // A failing QCOMPARE here returns from this helper only. The test is marked as failed, but its
    // caller goes on with the next step.
    void expectRouteShown(const RouteWindow* window, const Route& route) {
        QCOMPARE(tableOf(*window->sectionsTable()), expectedSections(route));
        QCOMPARE(tableOf(*window->spansTable()), expectedSpans(route));
        // The headers are compared with the shared quantity table, so a renamed quantity needs no
        // change here, while a moved column does.
        QCOMPARE(headersOf(*window->sectionsTable()),
                 quantityHeaders({&q::section, &q::poles, &q::fileLines, &q::rulingSpan, &q::largestSpan,
                                  &q::suspensionHeight, &q::ratingAtRulingSpan, &q::outcomeAtRulingSpan,
                                  &q::ratingAtLargestSpan}));
        QCOMPARE(
            headersOf(*window->spansTable()),
            quantityHeaders({&q::section, &q::span, &q::spanLength, &q::heightAtStart, &q::heightAtEnd, &q::groundRise,
                             &q::largestVerticalSag, &q::clearance, &q::requiredClearance, &q::outcome}));
        // Skips the first four rows. With the two expected ones the summary must have exactly six.
        QCOMPARE(tableOf(*window->summaryTable()).mid(4), expectedSummaryEnd(route));
        QVERIFY(window->route().has_value());
        // Compared as indexes too, since the text of the table alone would not tell apart two
        // spans whose poles have the same names.
        QCOMPARE(window->route()->failingSpans, route.failingSpans);
    }

    // A member, not a local, because the folder is deleted with its object and the file in it must
    // last through all rows of importsEachPoleList.
    QTemporaryDir routeFolder_;
    // Set in initTestCase, which Qt Test runs before the _data slots that read it.
    QString tallPoleLine_;
    std::unique_ptr<cablesel::testing::AnalysisTestMainWindow> main_;
    // Borrowed from main_, which owns the form.
    TForm1* form_ = nullptr;
};

void RouteWindowTest::initTestCase() {
    // The test line with pole 5 so high that its section's calculation fails.
    QFile line(kRouteData + "line-utf8-semicolon.csv");
    QVERIFY(line.open(QIODevice::ReadOnly));
    QByteArray bytes = line.readAll();
    // replace does nothing when the text is not found, and the row for the tall pole would then
    // quietly test the ordinary line. The leading line break keeps pole 15 or 25 from matching.
    QVERIFY(bytes.contains("\n5;75,2;13;"));
    bytes.replace("\n5;75,2;13;", "\n5;75,2;400;");
    tallPoleLine_ = writeFile(routeFolder_, "tall.csv", bytes);
}

void RouteWindowTest::init() {
    main_ = std::make_unique<cablesel::testing::AnalysisTestMainWindow>();
    form_ = main_->form();
}

void RouteWindowTest::cleanup() {
    // Cleared before the window is destroyed, so the pointer never refers to a deleted form.
    form_ = nullptr;
    main_.reset();
}

// The clearance is the text typed into the window, and an empty one leaves the input blank. The
// icing region and cable type go into the main window.
void RouteWindowTest::importsEachPoleList_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("clearance");
    QTest::addColumn<QString>("icingRegion");
    QTest::addColumn<QString>("cableType");
    QTest::newRow("UTF-8 with ';', only the pole's clearance")
        << kRouteData + "line-utf8-semicolon.csv" << QString() << "2"
        << "ZV-1";
    QTest::newRow("Windows-1251 with TAB, 7 m required in icing region 7") << kRouteData + "line-1251-tab.csv"
                                                                           << "7"
                                                                           << "7"
                                                                           << "ZV-1";
    // The clearance goes through local because it is read back with the decimal separator of
    // options().
    QTest::newRow("English columns with ',', QR-1 in icing region 5: section 2 without a cable")
        << kRouteData + "line-english-comma.csv" << local("7.5") << "5"
        << "QR-1";
    // Section 2 runs from А4 to А6, so the raised pole 5 stands inside it and the other two
    // sections stay as they were.
    QTest::newRow("a pole of 400 m: section 2 fails") << tallPoleLine_ << "7"
                                                      << "2"
                                                      << "ZV-1";
}

void RouteWindowTest::importsEachPoleList() {
    QFETCH(QString, file);
    QFETCH(QString, clearance);
    QFETCH(QString, icingRegion);
    QFETCH(QString, cableType);
    // Typed before the snapshot below, as these are changes the test makes itself. They reach the
    // expected route through mainTexts.
    typeInto(child<QComboBox>("ComboBox2"), icingRegion);
    typeInto(child<QComboBox>("ComboBox4"), cableType);
    const QStringList mainBefore = mainWindowState();
    RouteWindow* window = openWindow();
    // Nothing to calculate before a list is open, and no error either.
    QCOMPARE(window->sectionsTable()->model()->rowCount(), 0);
    QVERIFY(window->findChild<QLabel*>("Summary")->text().contains(QString::fromUtf8("Открыть список опор")));
    // Filled in before the import, whose own calculation must pick it up: Calculate is not pressed
    // in this test.
    typeInto(window->findChild<QLineEdit*>("Clearance"), clearance);

    // No message box may appear, not even for the pole of 400 m. The failure of one section is
    // shown in its row and does not stop the import.
    QVERIFY(importFile(window, file).isEmpty());
    QCOMPARE(window->poleListFile(), file);
    // Left empty when nothing was typed, so that only the clearances given in the list count.
    std::optional<double> required;
    if (!clearance.isEmpty()) required = cablesel::parseRealText(clearance.toStdString(), options().decimalSeparator);
    const Route route = routeOf(file, mainTexts(), required);
    expectRouteShown(window, route);
    // Right after an import the stringing table is that of the first section.
    QCOMPARE(tableOf(*window->stringingTable()), expectedStringing(route, 0));
    // The sag of the ruling span and of each span are the quantity table's
    // sag, named after their span.
    const QStringList stringingHeaders = headersOf(*window->stringingTable());
    QCOMPARE(stringingHeaders.mid(0, 4), quantityHeaders({&q::temperature, &q::tension})
                                             << QString::fromUtf8("Стрела провиса приведённого пролёта, м")
                                             << QString::fromStdString(cablesel::waveReturnTimeHeader(3)));
    QCOMPARE(stringingHeaders.at(4), QString::fromUtf8("Стрела провиса ") +
                                         polesOf(route, route.sections[0].firstPole, route.sections[0].firstPole + 1) +
                                         QString::fromUtf8(", м"));
    // Each of the lists has eight poles, which agrees with the seven spans in the chart title
    // below.
    QCOMPARE(tableOf(*window->summaryTable()).front(), QString::fromUtf8("Опор|8"));

    // A failing span stands out, and so does a section without a cable.
    const QStandardItemModel* spans = window->spansTable()->model();
    for (int row = 0; row < spans->rowCount(); ++row) {
        // Column 9 is the verdict, the last of the ten. Only the words for a failure count, so a
        // span that was not checked must stay without a background.
        const bool fails = spans->index(row, 9).data().toString() == QString::fromUtf8("не проходит");
        QCOMPARE(spans->index(row, 0).data(Qt::BackgroundRole).isValid(), fails);
    }
    const QStandardItemModel* sections = window->sectionsTable()->model();
    for (int row = 0; row < sections->rowCount(); ++row) {
        const cablesel::RouteSection& s = route.sections[static_cast<std::size_t>(row)];
        // A route without a governing rating has no bold row at all.
        const bool governing = route.governing && route.governing->section == static_cast<std::size_t>(row);
        QCOMPARE(sections->index(row, 0).data(Qt::FontRole).value<QFont>().bold(), governing);
        // A background marks two things, the governing section and one without a cable. Bold type
        // belongs to the governing section alone.
        QCOMPARE(sections->index(row, 0).data(Qt::BackgroundRole).isValid(), governing || !s.hasCable());
    }
    // The lowest point of each failing span is marked on the chart.
    const QChart* chart = window->chart()->chart();
    QVERIFY(chart->title().startsWith(QString::fromUtf8("Профиль трассы: пролётов 7")));
    // The marks are the scatter series without a name. Points are counted, not series, so it
    // doesn't matter how the chart groups them.
    qsizetype marked = 0;
    for (QAbstractSeries* series : chart->series())
        if (auto* points = qobject_cast<QScatterSeries*>(series); points && points->name().isEmpty())
            marked += points->count();
    QCOMPARE(static_cast<std::size_t>(marked), route.failingSpans.size());
    QCOMPARE(mainWindowState(), mainBefore);
}

// An empty message means that the wording is taken from the reader when the test runs. The rows
// with a text pin the exact words.
void RouteWindowTest::badListsShowTheReadersMessage_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QByteArray header = QString::fromUtf8("Опора;Пролёт, м;Высота подвеса, м\n").toUtf8();
    QTest::newRow("a span that is no number")
        << header + QString::fromUtf8("А1;47.3.1;10\nА2;;10\n").toUtf8()
        << QString::fromUtf8("Строка 2, столбец \"Пролёт, м\": \"47.3.1\" не является числом.");
    QTest::newRow("an unknown column")
        << QString::fromUtf8("Опора;Пролёт, м;Высота подвеса, м;Цвет\nА1;50;10;red\n").toUtf8() << QString();
    QTest::newRow("a span of 0") << header + QString::fromUtf8("А1;0;10\nА2;;10\n").toUtf8() << QString();
    QTest::newRow("a single pole") << header + QString::fromUtf8("А1;;10\n").toUtf8()
                                   << QString::fromUtf8("В списке опор меньше двух опор: нужен хотя бы один пролёт.");
    // The length is given because the bytes contain a zero, at which a plain C string would end
    // after two of the four.
    QTest::newRow("not text") << header + QByteArray("\x01\x02\0\x03", 4) << QString();
}

void RouteWindowTest::badListsShowTheReadersMessage() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString bad = writeFile(folder, "bad.csv", bytes);
    if (message.isEmpty()) {
        // The reader's own words, with the full stop the error box adds.
        message = cablesel::ui::messageWithFullStop(
            text(cablesel::testing::errorOf([&] { routeOf(bad, mainTexts(), std::nullopt); })));
    }
    // Where the expected text comes from the reader itself, comparing it with the box proves
    // little about its form. This check at least demands one of the known openings and so rejects
    // an empty text.
    QVERIFY2(message.startsWith(QString::fromUtf8("Строка")) || message.startsWith(QString::fromUtf8("В ")) ||
                 message.startsWith(QString::fromUtf8("Файл")),
             qPrintable(message));

    // A good list is opened first so that the window has something to lose when the bad one is
    // refused.
    RouteWindow* window = openWindow();
    QVERIFY(importFile(window, kRouteData + "line-utf8-semicolon.csv").isEmpty());
    const QStringList sectionsBefore = tableOf(*window->sectionsTable());
    const QStringList spansBefore = tableOf(*window->spansTable());
    const QStringList mainBefore = mainWindowState();

    const QList<cablesel::testing::SeenMessageBox> seen = importFile(window, bad);
    // Checked before front() is called, which must not be done on an empty list. QCOMPARE leaves
    // the test at this point if no box came.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.front().text, message);
    QCOMPARE(seen.front().caption, QCoreApplication::applicationName());
    QCOMPARE(seen.front().icon, QMessageBox::Critical);
    // The window keeps what it showed; the main window is untouched.
    QVERIFY(window->isVisible());
    QCOMPARE(tableOf(*window->sectionsTable()), sectionsBefore);
    QCOMPARE(tableOf(*window->spansTable()), spansBefore);
    QCOMPARE(mainWindowState(), mainBefore);
}

// One window is kept through the whole test, and each step starts from what the step before left:
// the region, the file and the last route shown.
void RouteWindowTest::followsTheMainCalculationAndTheFile() {
    QTemporaryDir folder;
    QFile original(kRouteData + "line-utf8-semicolon.csv");
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray line = original.readAll();
    const QString file = writeFile(folder, QString::fromUtf8("линия.csv"), line);

    RouteWindow* window = openWindow();
    QVERIFY(importFile(window, file).isEmpty());
    expectRouteShown(window, routeOf(file, mainTexts(), std::nullopt));
    const QStringList before = tableOf(*window->sectionsTable());

    // Typing into the main window calculates nothing.
    typeInto(child<QComboBox>("ComboBox2"), "7");
    QCOMPARE(tableOf(*window->sectionsTable()), before);
    // Its successful calculation calculates the route again.
    QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
    expectRouteShown(window, routeOf(file, mainTexts(), std::nullopt));
    // Makes sure that region 7 really changes the result. If it did not, a window that had
    // calculated nothing would pass the comparison above.
    QVERIFY(tableOf(*window->sectionsTable()) != before);

    // The list is read again at every calculation: edited, it is taken as
    // it is now (here cut after pole А4, which ends the line).
    const QList<QByteArray> lines = line.split('\n');
    // Five lines are the heading and the poles А1 to А4, hence the four poles expected below.
    writeFile(folder, QString::fromUtf8("линия.csv"), lines.mid(0, 5).join('\n'));
    QTest::mouseClick(window->findChild<QPushButton*>("Calculate"), Qt::LeftButton);
    const Route shorter = routeOf(file, mainTexts(), std::nullopt);
    QCOMPARE(shorter.poles.poles.size(), 4u);
    expectRouteShown(window, shorter);

    // Gone, it is an error after the main calculation, which itself stands.
    QVERIFY(QFile::remove(file));
    typeInto(child<QComboBox>("ComboBox2"), "2");
    ModalAnswerer answerer({ModalAnswerer::pressOkOrYes});
    QTest::mouseClick(child<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().front().text,
             QString::fromUtf8("Список опор \"%1\" не найден.").arg(QDir::toNativeSeparators(file)));
    // The tab shows that the main calculation was carried through although the route after it
    // failed.
    QCOMPARE(child<QTabWidget>("PageControl1")->currentWidget()->objectName(), QString("TabSheet2"));
    // The route window keeps its last good result, which still belongs to region 7, though the
    // main window now has 2.
    expectRouteShown(window, shorter);
}

void RouteWindowTest::chartShowsTheLineOrOneSection() {
    RouteWindow* window = openWindow();
    typeInto(window->findChild<QLineEdit*>("Clearance"), "7");
    QVERIFY(importFile(window, kRouteData + "line-utf8-semicolon.csv").isEmpty());
    // The 7.0 must match the "7" typed above, or the failing spans would differ.
    const Route route = routeOf(kRouteData + "line-utf8-semicolon.csv", mainTexts(), 7.0);
    // Asks the window for its chart each time, so no pointer is held over a step that may replace
    // it.
    const auto chart = [&] { return window->chart()->chart(); };
    QCOMPARE(chart()->title(), QString::fromUtf8("Профиль трассы: пролётов 7, не проходят по габариту 1"));
    QStringList titles;
    for (const QAbstractAxis* axis : chart()->axes()) titles << axis->titleText();
    QCOMPARE(titles, (QStringList{QString::fromUtf8("Расстояние по трассе, м"),
                                  QString::fromUtf8("Высота над основанием опор, м")}));
    // The whole line along the x axis: 368 m from А1 to А8.
    const auto* along = qobject_cast<QValueAxis*>(chart()->axes(Qt::Horizontal).front());
    // The axis may reach past both ends of the line, but by less than 10 m: from between -10 and 0
    // to between 368 and 378.
    QVERIFY(along->min() < 0 && along->min() > -10);
    QVERIFY(along->max() > 368 && along->max() < 378);

    // A section chosen in the list above the chart.
    auto* section = window->findChild<QComboBox*>("ChartSection");
    // The whole line comes first, then three sections. An entry's index is therefore the section's
    // number, and index 2 below is sections[1] of the route.
    QCOMPARE(section->count(), 4);
    // The list has to be open and exposed before it can be clicked. The rectangle of an entry is
    // given in viewport coordinates, so the click goes to the viewport.
    section->showPopup();
    QAbstractItemView* list = section->view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
    QVERIFY2(chart()->title().startsWith(QString::fromUtf8("Участок 2: опоры А4 — А6, приведённый пролёт %1 м")
                                             .arg(shown(q::rulingSpan, route.sections[1].rulingSpan))),
             qPrintable(chart()->title()));
    QCOMPARE(tableOf(*window->stringingTable()), expectedStringing(route, 1));
    QCOMPARE(window->findChild<QTabWidget*>("RouteTables")->tabText(2),
             QString::fromUtf8("Монтажная таблица участка 2"));

    // Or clicked in the table of sections.
    QTableView* view = window->sectionsTable()->view();
    // The table has no row for the whole line, so row 2 is section 3. The click lands in column 3
    // to show that any such cell selects the row's section, not just its number.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(2, 3)).center());
    // The choice runs both ways: a click in the table also moves the list above the chart.
    QCOMPARE(section->currentText(), QString::fromUtf8("участок 3: А6 — А8"));
    QVERIFY(chart()->title().startsWith(QString::fromUtf8("Участок 3: опоры А6 — А8")));
    QCOMPARE(tableOf(*window->stringingTable()), expectedStringing(route, 2));

    // Calculated again, the chart stays with its section.
    QTest::mouseClick(window->findChild<QPushButton*>("Calculate"), Qt::LeftButton);
    QVERIFY(chart()->title().startsWith(QString::fromUtf8("Участок 3:")));
}

void RouteWindowTest::keyboardOpensCalculatesAndCloses() {
    RouteWindow* window = openWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* clearance = window->findChild<QLineEdit*>("Clearance");
    {
        // Nothing to calculate yet: the box says what to do.
        ModalAnswerer answerer({ModalAnswerer::pressOkOrYes});
        QTest::mouseClick(window->findChild<QPushButton*>("Calculate"), Qt::LeftButton);
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().front().text,
                 QString::fromUtf8("Список опор не открыт: откройте его кнопкой «Открыть список опор…»."));
    }
    // The message box took the activation away. Without an active window setFocus gives no
    // keyboard focus, and the keys that follow would miss the input.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    clearance->setFocus();
    {
        // Ctrl+O asks for the list.
        ModalAnswerer answerer({[&](QWidget& dialog) {
            cablesel::testing::chooseFileInDialog(dialog, kRouteData + "line-english-comma.csv");
        }});
        // Sent to the input and not to the window, so the shortcut has to work while the user is
        // typing.
        QTest::keyClick(clearance, Qt::Key_O, Qt::ControlModifier);
        // Shows that the file dialog did come up. The list of seen boxes says nothing about it, as
        // it holds message boxes only.
        QVERIFY(answerer.answeredAll());
        QVERIFY(answerer.seen().isEmpty());
    }
    QCOMPARE(tableOf(*window->spansTable()),
             expectedSpans(routeOf(kRouteData + "line-english-comma.csv", mainTexts(), std::nullopt)));

    // Enter in an input calculates with what it holds.
    typeInto(clearance, "9");
    QTest::keyClick(clearance, Qt::Key_Return);
    QCOMPARE(tableOf(*window->spansTable()),
             expectedSpans(routeOf(kRouteData + "line-english-comma.csv", mainTexts(), 9.0)));

    // Tab walks every input, the buttons, the chart and the table.
    QSet<QWidget*> reached;
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    clearance->setFocus();
    // Forty steps are meant to be more than one full round. If the window gets many more controls,
    // the number has to grow with them.
    for (int i = 0; i < 40; ++i) {
        reached.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The object name is also the failure message, so a control that Tab misses is named in the
    // log.
    for (const char* control : {"Clearance", "ChartSection", "TemperatureFrom", "TemperatureTo", "TemperatureStep",
                                "Returns", "Calculate", "OpenPoleList", "SaveImage"})
        QVERIFY2(reached.contains(window->findChild<QWidget*>(control)), control);
    QVERIFY(reached.contains(window->sectionsTable()->view()));

    // Sent to whichever control the walk ended on, so Escape must close the window from there and
    // not only from an input.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

// A long line where every other span fails: drawn as a red piece each up to
// a point, beyond it marked at the lowest points only.
void RouteWindowTest::manyFailingSpansAreMarkedNotDrawn() {
    // Must be the colour the chart gives to failing spans, since the series are recognised by it
    // alone.
    const QColor red(0xc0, 0x39, 0x2b);
    // One line on each side of the limit, with 10 and 500 failing spans. Where between them the
    // drawing changes is left open.
    for (const int poles : {21, 1001}) {
        QString list = QString::fromUtf8("Опора;Пролёт, м;Высота подвеса, м;Габарит, м\n");
        // Every even pole asks for 30 m below a cable hung at 12 m, which can't be met, and odd
        // poles ask for nothing. With 21 poles the spans from poles 2, 4 … 20 fail, which is 21 /
        // 2 = 10.
        for (int i = 1; i <= poles; ++i) list += QString("%1;50;12;%2\n").arg(i).arg(i % 2 == 0 ? "30" : "");
        const Route route = cablesel::computeRoute(cablesel::parsePoleList(list.toStdString()), mainTexts(), options(),
                                                   RouteParameters{});
        QCOMPARE(route.failingSpans.size(), static_cast<std::size_t>(poles / 2));
        // Built without a window, for the whole line as no section is given. The test owns the
        // chart and frees it at the end of each round.
        const std::unique_ptr<QChart> chart = cablesel::charts::createRouteChart(route, std::nullopt, ".");
        int redLines = 0;
        qsizetype marks = 0;
        for (QAbstractSeries* series : chart->series()) {
            if (auto* points = qobject_cast<QScatterSeries*>(series); points && points->color() == red)
                marks += points->count();
            // A scatter series is not a line series in Qt Charts, so no series is counted both as
            // marks and as a line.
            if (auto* line = qobject_cast<QLineSeries*>(series); line && line->pen().color() == red) ++redLines;
        }
        QCOMPARE(static_cast<std::size_t>(marks), route.failingSpans.size());
        // 10 red pieces for 21 poles, none for 1001, while the marks must be complete in both.
        QCOMPARE(redLines, poles < 100 ? poles / 2 : 0);
        QCOMPARE(
            chart->title(),
            QString::fromUtf8("Профиль трассы: пролётов %1, не проходят по габариту %2").arg(poles - 1).arg(poles / 2));
    }
}

QTEST_MAIN(RouteWindowTest)
#include "RouteWindowTest.moc"
