// What a spreadsheet gets from an analysis table: the clipboard's
// tab-separated text and the CSV file, with awkward cells.
#include <QStandardItemModel>
#include <QTest>

#include "ui/analysis/TableExport.h"

using namespace cablesel::ui;

class TableExportTest : public QObject {
    Q_OBJECT

private slots:
    void csvQuotesWhatWouldSplitAField_data();
    void csvQuotesWhatWouldSplitAField();
    void tabSeparatedTextKeepsEachCellInItsColumn();
};

namespace {

// A header broken over two lines for the view, and one row.
std::unique_ptr<QStandardItemModel> tableOf(const QString& cell) {
    // One data row of two columns: the first cell holds a decimal comma, the second the awkward
    // text under test. The model takes ownership of the items.
    auto model = std::make_unique<QStandardItemModel>(1, 2);
    model->setHorizontalHeaderLabels({QString::fromUtf8("Стрела\nпровиса, м"), QString::fromUtf8("Состояние")});
    model->setItem(0, 0, new QStandardItem("1,25"));
    model->setItem(0, 1, new QStandardItem(cell));
    return model;
}

}  // namespace

void TableExportTest::csvQuotesWhatWouldSplitAField_data() {
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain text") << QString::fromUtf8("проходит") << QString::fromUtf8("проходит");
    QTest::newRow("a decimal comma needs no quotes") << "-40,5"
                                                     << "-40,5";
    QTest::newRow("a semicolon") << "a;b"
                                 << "\"a;b\"";
    // The whole field gets outer quotes and each double quote inside becomes two, while the single
    // quotes stay as they are.
    QTest::newRow("quotes, doubled") << "'x' is \"bad\""
                                     << "\"'x' is \"\"bad\"\"\"";
    QTest::newRow("a line break") << "one\ntwo"
                                  << "\"one\ntwo\"";
}

void TableExportTest::csvQuotesWhatWouldSplitAField() {
    QFETCH(QString, cell);
    QFETCH(QString, field);
    const QByteArray csv = csvTable(*tableOf(cell));
    // A UTF-8 byte order mark of three bytes opens the file; mid(3) below steps over it before the
    // text is compared.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QString::fromUtf8(csv.mid(3)),
             QString::fromUtf8("Стрела провиса, м;Состояние\r\n1,25;") + field + QStringLiteral("\r\n"));
}

void TableExportTest::tabSeparatedTextKeepsEachCellInItsColumn() {
    const auto model = tableOf("a\tb\nc");
    // The tab and line break inside the cell become spaces, as does the header's line break; left
    // in, they would start a new column or row.
    QCOMPARE(tabSeparatedTable(*model), QString::fromUtf8("Стрела провиса, м\tСостояние\n1,25\ta b c\n"));
    // A selection covers the columns it touches; what it leaves out is empty.
    auto wide = std::make_unique<QStandardItemModel>(2, 3);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            wide->setItem(row, column, new QStandardItem(QString("%1%2").arg(row).arg(column)));
    // Picked out of order on purpose: the text still runs by row and column. Columns 0 to 2 are
    // covered, so row 0 gives "00" and two empty cells, and column 1 stays empty in both rows.
    const QModelIndexList selected = {wide->index(1, 2), wide->index(0, 0), wide->index(1, 0)};
    QCOMPARE(tabSeparatedSelection(selected), QString("00\t\t\n10\t\t12\n"));
    // No selection gives no text at all, not even a line end.
    QCOMPARE(tabSeparatedSelection({}), QString());
}

QTEST_MAIN(TableExportTest)
#include "TableExportTest.moc"
