/*
 * Looks through a catalogue table that has already been read and gathers a list of problems in
 * Russian, without changing the table or stopping at the first one. checkCatalogue builds a
 * Checker for one call; its run compares the row count with what the search needs, goes row by row
 * through reading faults and field values, then compares ratings across blocks. The findings
 * collect in problems_, mostly through add, which softens errors on rows the search does not
 * reach. The list is sorted by row at the end, since the passes add to it out of file order.
 */
#include "analysis/CatalogueCheck.h"

#include <algorithm>
#include <array>

#include "engine/NumberText.h"

namespace cablesel {
namespace {

// The fields a calculation divides by, or whose sign turns the physics
// round: a zero or negative value is an error.
constexpr CatalogueField kPositiveFields[] = {
    CatalogueField::ratedLoad, CatalogueField::diameter,     CatalogueField::elasticModulus,
    CatalogueField::massPerKm, CatalogueField::crossSection, CatalogueField::maxPermissibleLoad,
};

// What self-supporting optical cables keep to, wide enough for every maker's
// range; outside it a typing slip (a lost decimal point, kg for kg/km, 7.2E-6
// typed as 7.2E-5 is still inside) is likely.
constexpr auto kFieldRanges = std::to_array<CatalogueFieldRange>({
    {CatalogueField::ratedLoad, 0.5, 300,
     "самонесущие кабели выпускают на растягивающие нагрузки от нескольких кН до сотни-двух кН"},
    {CatalogueField::diameter, 5, 40, "наружный диаметр самонесущих кабелей — от 5 до 40 мм"},
    {CatalogueField::elasticModulus, 1, 200,
     "модуль упругости силовых элементов (арамид, стеклопластик) не выше 200 кН/мм²"},
    {CatalogueField::massPerKm, 20, 1000, "масса самонесущих кабелей — от 20 до 1000 кг/км"},
    {CatalogueField::crossSection, 0.5, 1000, "сечение силовых элементов — от долей до сотен мм²"},
    {CatalogueField::thermalExpansion, 1e-7, 5e-5,
     "арамидные или стеклопластиковые силовые элементы в полиэтиленовой оболочке дают кабелю ТКЛР в этих "
     "пределах"},
    {CatalogueField::maxPermissibleLoad, 0.1, 300, "допустимая нагрузка не выше номинала и не ниже десятых долей кН"},
});

// Meant for a single run, because run gives problems_ away when it returns. The table is held by
// reference and must outlive the Checker, while the separator is copied.
class Checker {
public:
    Checker(const CatalogueTable& table, std::string_view separator)
        : table_(table), format_(catalogueFormat(table.type)), separator_(separator) {}

    std::vector<CatalogueProblem> run() {
        checkLength();
        for (std::size_t row = 0; row < table_.rows.size(); ++row) checkRow(row);
        checkBlockRatings();
        checkRest();
        // In the order of the file, the file as a whole first.
        const auto order = [](const CatalogueProblem& p) { return p.row ? *p.row + 1 : 0; };
        // The sort must be stable: a row's problems stay in the order the passes found them,
        // reading faults before field values and those before the block comparison. A problem
        // without a row gets key 0 and row 0 gets key 1, which keeps the two apart.
        std::ranges::stable_sort(problems_, {}, order);
        return std::move(problems_);
    }

private:
    std::string number(double value) const { return formatGeneral(value, separator_); }
    std::string line(std::size_t row) const { return "Строка " + std::to_string(table_.lineOf(row)); }
    static std::string fieldName(CatalogueField field) {
        return "\"" + std::string(catalogueFieldName(field).name) + "\"";
    }
    // Lowers an error to a warning on a row whose block lies past the search. With 3 blocks
    // searched and 4 rows per block, row 11 is in block 2 and keeps its error, while row 12 is in
    // block 3 and gets a warning.
    CatalogueSeverity severityOf(std::size_t row, CatalogueSeverity severity) const {
        return catalogueRowPlace(table_.type, row).reached ? severity : CatalogueSeverity::warning;
    }
    // Callers pass the full severity and leave the lowering to this method. A problem without a
    // row concerns the whole file and keeps the severity it was given.
    void add(CatalogueSeverity severity, std::optional<std::size_t> row, std::optional<CatalogueField> field,
             std::string message) {
        if (row) severity = severityOf(*row, severity);
        problems_.push_back({severity, row, field, std::move(message)});
    }

    void checkLength() {
        const int rows = static_cast<int>(table_.rows.size());
        if (rows < format_.linesNeeded())
            add(CatalogueSeverity::error, std::nullopt, std::nullopt,
                "Каталог неполон: нужно строк не менее " + std::to_string(format_.linesNeeded()) +
                    " (блоков номиналов — " + std::to_string(format_.ratingBlocksSearched) + ", в каждом " +
                    std::to_string(format_.rowsPerRating) + " строк, по одной на группу волокон), прочитано " +
                    std::to_string(rows));
        // Row indexes start at 0, so with 12 lines needed and 14 rows read the unused ones are
        // rows 12 and 13; linesText turns them into line numbers. A count equal to linesNeeded
        // gives no message at all.
        if (rows > format_.linesNeeded())
            add(CatalogueSeverity::warning, std::nullopt, std::nullopt,
                linesText(static_cast<std::size_t>(format_.linesNeeded()), table_.rows.size() - 1) +
                    " расчёт не использует: подбор просматривает первые " + std::to_string(format_.linesNeeded()) +
                    " строк");
    }

    // The singular "Строку" is in the accusative, as the object of the verb in checkLength's
    // message, so this text does not fit where the line is the subject; line() serves there.
    std::string linesText(std::size_t first, std::size_t last) const {
        if (first == last) return "Строку " + std::to_string(table_.lineOf(first));
        return "Строки " + std::to_string(table_.lineOf(first)) + "–" + std::to_string(table_.lineOf(last));
    }

    void checkReading(std::size_t row) {
        const CatalogueTableRow& r = table_.rows[row];
        // The calculation reads the whole file and fails on a line that does
        // not read, wherever it stands: an error even past the search.
        if (!r.readError.empty())
            problems_.push_back({CatalogueSeverity::error, row, std::nullopt, line(row) + ": " + r.readError});
        if (r.line > 0 && r.lastLine > r.line)
            add(CatalogueSeverity::error, row, std::nullopt,
                "Строки " + std::to_string(r.line) + "–" + std::to_string(r.lastLine) +
                    " читаются как одна строка каталога: в строке " + std::to_string(r.line) + " меньше " +
                    std::to_string(format_.valuesPerLine) + " значений, и все следующие строки сдвинуты");
        if (r.line > 0 && r.valuesFound < format_.valuesPerLine)
            add(CatalogueSeverity::error, row, std::nullopt,
                r.valuesFound == 0 ? line(row) + " пустая: расчёт читает её как строку из нулей"
                                   : line(row) + ": " + std::to_string(r.valuesFound) + " значений из " +
                                         std::to_string(format_.valuesPerLine) + ", недостающие расчёт принимает за 0");
        if (r.valuesIgnored > 0)
            add(CatalogueSeverity::warning, row, std::nullopt,
                line(row) + ": значений больше " + std::to_string(format_.valuesPerLine) + ", лишние (" +
                    std::to_string(r.valuesIgnored) + ") расчёт не читает");
    }

    // Reading is checked first, because its outcome decides whether the values mean anything. A
    // typed or imported row has no values counted as found either, but its line is 0, so it goes
    // on to the value checks.
    void checkRow(std::size_t row) {
        checkReading(row);
        const CatalogueTableRow& r = table_.rows[row];
        // One message for a line that does not read or is empty: its zeros say nothing more.
        if (!r.readError.empty() || (r.line > 0 && r.valuesFound == 0)) return;
        for (const CatalogueField field : kPositiveFields) {
            const double value = table_.value(row, field);
            // Written as a negation so that NaN, which fails every comparison, is caught along
            // with zero and negative values.
            if (!(value > 0))
                add(CatalogueSeverity::error, row, field,
                    line(row) + ", " + fieldName(field) + ": " + number(value) + " — значение должно быть больше 0");
        }
        for (const CatalogueFieldRange& range : kFieldRanges) {
            const double value = table_.value(row, range.field);
            // A field that failed the positive check already has its error, so no range warning is
            // added. A diameter of 0 gives that one error, 3 gives the range warning alone, and 5
            // passes because both ends are inclusive. Thermal expansion is not among the positive
            // fields, so 0 or a negative value there shows up here, as a warning.
            const bool positiveChecked = std::ranges::find(kPositiveFields, range.field) != std::end(kPositiveFields);
            if ((positiveChecked && !(value > 0)) || (value >= range.from && value <= range.upTo)) continue;
            add(CatalogueSeverity::warning, row, range.field,
                line(row) + ", " + fieldName(range.field) + ": " + number(value) + " вне обычных пределов " +
                    number(range.from) + "–" + number(range.upTo) + " (" + std::string(range.reason) + ")");
        }
        // Compares the row with its own rating rather than with its block's; an equal load passes.
        const double permissible = table_.value(row, CatalogueField::maxPermissibleLoad);
        if (permissible > rating(row))
            add(CatalogueSeverity::warning, row, CatalogueField::maxPermissibleLoad,
                line(row) + ": допустимая нагрузка " + number(permissible) + " кН больше номинала " +
                    number(rating(row)) + " кН");
    }

    // Rows whose rating is not their block's come in runs (a line missing or
    // doubled shifts all after it): one message per run.
    void checkBlockRatings() {
        const std::size_t perBlock = static_cast<std::size_t>(format_.rowsPerRating);
        // Blocks are cut by position, not by rating: with 4 rows per block they start at rows 0, 4
        // and 8. The first row of each sets the rating that the others are compared with.
        for (std::size_t first = 0; first < table_.rows.size(); first += perBlock) {
            const double blockRating = rating(first);
            // The test on first comes before the subtraction, which would wrap round below zero
            // for the first block, the type being unsigned. Equal ratings fail too, as the growth
            // must be strict.
            if (first >= perBlock && !(blockRating > rating(first - perBlock)))
                add(CatalogueSeverity::error, first, CatalogueField::ratedLoad,
                    line(first) + ": номинал блока " + number(blockRating) +
                        " кН не больше номинала предыдущего блока " + number(rating(first - perBlock)) +
                        " кН (строка " + std::to_string(table_.lineOf(first - perBlock)) +
                        "): номиналы должны расти от блока к блоку");
            // The last block is short when the file is, so its end is capped at the row count.
            const std::size_t end = std::min(first + perBlock, table_.rows.size());
            for (std::size_t row = first + 1; row < end;) {
                // Rows that did not read are passed over, since checkReading has reported them
                // already. Ratings are compared exactly, as doubles.
                if (rating(row) == blockRating || !readable(row)) {
                    ++row;
                    continue;
                }
                // Extends the run while the same wrong rating repeats. In a block rated 7, 7, 10,
                // 10 the run covers rows 2 and 3 and gives one message; in 7, 10, 12, 7 rows 1 and
                // 2 give one each. A run stops at the block's end, so a shift through several
                // blocks is reported block by block.
                std::size_t last = row;
                while (last + 1 < end && rating(last + 1) == rating(row) && readable(last + 1)) ++last;
                add(CatalogueSeverity::error, row, CatalogueField::ratedLoad,
                    (row == last
                         ? line(row)
                         : "Строки " + std::to_string(table_.lineOf(row)) + "–" + std::to_string(table_.lineOf(last))) +
                        ": номинал " + number(rating(row)) + " кН не равен номиналу " + number(blockRating) +
                        " кН первой строки своего блока (строка " + std::to_string(table_.lineOf(first)) +
                        "): строка пропущена или лишняя?");
                row = last + 1;
            }
        }
    }

    double rating(std::size_t row) const { return table_.value(row, CatalogueField::ratedLoad); }
    bool readable(std::size_t row) const { return table_.rows[row].readError.empty(); }

    void checkRest() {
        // The row count alone cannot show that the file went on after the last slot, so the
        // reading passes it on as a flag.
        if (table_.restNotRead)
            add(CatalogueSeverity::warning, std::nullopt, std::nullopt,
                "Строки после " + std::to_string(table_.lineOf(table_.rows.size() - 1)) +
                    "-й расчёт не читает: в каталоге помещается не больше " +
                    std::to_string(catalogueRowCapacity(table_.type)) + " строк");
    }

    const CatalogueTable& table_;
    const CatalogueFormat& format_;
    std::string separator_;
    std::vector<CatalogueProblem> problems_;
};

}  // namespace

// The Checker lives just for this expression, so its reference to the table does not outlast the
// call; the list is returned by value.
std::vector<CatalogueProblem> checkCatalogue(const CatalogueTable& table, std::string_view decimalSeparator) {
    return Checker(table, decimalSeparator).run();
}

// Warnings do not count: a list of warnings alone gives false, as an empty one does.
bool hasCatalogueError(const std::vector<CatalogueProblem>& problems) {
    return std::ranges::any_of(problems,
                               [](const CatalogueProblem& p) { return p.severity == CatalogueSeverity::error; });
}

// The span points at a constant array with static storage, so it stays valid as long as the
// program runs.
std::span<const CatalogueFieldRange> catalogueFieldRanges() { return kFieldRanges; }

}  // namespace cablesel
