/*
 * Writes a whole route, its poles, its sections and the summary, to an output channel, either as
 * one JSON object or as text. Both forms go through LineWriter, which gathers lines and passes
 * them on in blocks. The JSON side builds a value for each pole or section and prints it at once;
 * the text side is RouteText, whose write runs head, sections and summary in that order. Positions
 * of poles and sections are zero-based in the JSON, while the text counts sections from 1 and
 * shows poles by name.
 */
#include "cli/RouteReport.h"

#include <string>
#include <utility>

#include "cli/CatalogueLine.h"
#include "cli/JsonReport.h"
#include "cli/RatingsReport.h"
#include "cli/StringingReport.h"
#include "cli/TextTable.h"
#include "engine/NumberText.h"
#include "engine/Quantities.h"

namespace cablesel::cli {
namespace {

using Json = nlohmann::ordered_json;
using Align = TextTable::Align;

constexpr const char* kNoFigure = "—";

// Whole lines to the output, in blocks: a route of 10,000 poles writes some
// megabytes, and neither its text nor its JSON is kept whole.
class LineWriter {
public:
    explicit LineWriter(OutputChannel& out) : out_(out) {}

    // Text that ends with a line end.
    void add(std::string_view lines) {
        // The size is checked after the append, so a block may exceed the limit but never ends
        // inside a line: with 60,000 bytes pending, 10,000 more make 70,000, over 65,536, and all
        // of it goes out in one call.
        pending_ += lines;
        if (pending_.size() >= kBlockBytes) flush();
    }
    void flush() {
        // pending_ is emptied only after the write has returned. Nothing flushes on destruction,
        // so the last, partly filled block needs an explicit call once the report is complete.
        out_.write(pending_);
        pending_.clear();
    }

private:
    static constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;
    OutputChannel& out_;
    std::string pending_;
};

Json poleJson(const Pole& pole) {
    Json json = jsonObject();
    json["line"] = pole.line;
    json["name"] = pole.name;
    json["span"] = jsonOrNull(pole.span);
    json["height"] = pole.height;
    json["anchor"] = pole.anchor;
    json["groundRise"] = pole.groundRise;
    json["clearance"] = jsonOrNull(pole.clearance);
    return json;
}

// Gives either an error or a result, never both: without a result the object holds the one key
// error.
Json choiceJson(const DesignChoice& choice) {
    Json json = jsonObject();
    if (!choice.result) {
        json["error"] = choice.error.value_or("");
        return json;
    }
    const CalculationResult& result = *choice.result;
    Json values = jsonObject();
    // Unlike outcomeJson, which lists just the fields handed to a sink, this asks the result for
    // every field.
    for (const ResultField field : kResultFields) values[std::string(resultFieldName(field))] = result.value(field);
    json["values"] = std::move(values);
    json["rating"] = result.rating;
    json["verdict"] = result.verdict;
    json["noCableFits"] = result.noCableFits;
    json["rowsEvaluated"] = result.rowsEvaluated;
    return json;
}

Json spanJson(const RouteSection& section, const RouteSpan& span) {
    Json sags = jsonObject();
    // sags runs in parallel with the section's loadCases: the i-th sag belongs to the i-th case
    // and takes its key from that case's sag field.
    for (std::size_t i = 0; i < span.sags.size(); ++i)
        sags[std::string(resultFieldName(section.loadCases[i].sagField))] = span.sags[i];
    Json json = jsonObject();
    json["fromPole"] = span.fromPole;
    json["length"] = span.length;
    json["sags"] = std::move(sags);
    json["largestVerticalSag"] = span.largestVerticalSag;
    json["clearance"] = span.clearance;
    json["requiredClearance"] = jsonOrNull(span.requiredClearance);
    json["passes"] = jsonOrNull(span.passes);
    return json;
}

// The stringing table's own object, each row with the sags of the spans.
Json stringingJson(const SectionStringing& stringing) {
    Json json = stringingTableJson(stringing.table);
    // The route's object has its own ok at the top, so the one of the nested table is dropped.
    json.erase("ok");
    // spanSags holds one list for each row of the table, in the same order. The row objects must
    // exist already: indexing past the end of the array would add new ones.
    for (std::size_t row = 0; row < stringing.spanSags.size(); ++row)
        json["rows"][row]["spanSags"] = stringing.spanSags[row];
    return json;
}

Json sectionJson(const RouteSection& section) {
    Json json = jsonObject();
    json["firstPole"] = section.firstPole;
    json["lastPole"] = section.lastPole;
    json["rulingSpan"] = section.rulingSpan;
    json["largestSpan"] = section.largestSpan;
    json["suspensionHeight"] = section.suspensionHeight;
    json["largestSpanChoice"] = choiceJson(section.largestSpanChoice);
    // The key ratings is there in either case, null when the section has no table; error, further
    // down, appears only when it is set.
    if (section.ratings) {
        Json ratings = ratingTableJson(*section.ratings);
        ratings.erase("ok");
        json["ratings"] = std::move(ratings);
    } else {
        json["ratings"] = nullptr;
    }
    json["choice"] = choiceJson(section.choice);
    json["evaluatedSlot"] = jsonOrNull(section.evaluatedSlot);
    Json spans = Json::array();
    for (const RouteSpan& span : section.spans) spans.push_back(spanJson(section, span));
    json["spans"] = std::move(spans);
    json["stringing"] = section.stringing ? stringingJson(*section.stringing) : Json(nullptr);
    if (section.error) json["error"] = *section.error;
    return json;
}

Json governingJson(const std::optional<GoverningRating>& governing) {
    // Becomes a JSON null, so the key governing is still printed when no rating governs the route.
    if (!governing) return nullptr;
    Json json = jsonObject();
    json["section"] = governing->section;
    json["slot"] = governing->slot;
    json["rating"] = governing->rating;
    return json;
}

// Text.

class RouteText {
public:
    // Keeps a reference to the route and a view of the separator, so both must outlive the object;
    // writeRouteText uses it up within one statement.
    RouteText(const Route& route, CableType type, std::string_view separator, OutputChannel& out)
        : route_(route), type_(type), separator_(separator), out_(out) {}

    // The flush at the end sends what is left below a full block; without it the end of the report
    // would be missing from the output.
    void write() {
        head();
        for (std::size_t k = 0; k < route_.sections.size(); ++k) section(k);
        summary();
        out_.flush();
    }

private:
    std::string value(double v) const { return formatCutValue(v, separator_); }
    std::string value(const Quantity& quantity, double v) const { return quantityText(quantity, v, separator_); }
    std::string number(double v) const { return formatGeneral(v, separator_); }
    std::string kilonewtons(double rating) const { return number(rating) + " кН"; }
    const Pole& pole(std::size_t index) const { return route_.poles.poles[index]; }
    // Span i runs from pole i to pole i + 1, so the last pole starts no span and must not be
    // passed: with 5 poles the valid numbers are 0 to 3.
    std::string spanName(std::size_t fromPole) const { return pole(fromPole).name + " — " + pole(fromPole + 1).name; }
    void line(const std::string& text) { out_.add(text + '\n'); }

    void head() {
        const PoleList& poles = route_.poles;
        // A tab would not be visible between quotes, so it is named in words.
        const std::string separator =
            poles.separator == '\t' ? std::string("табуляция") : "\"" + std::string(1, poles.separator) + "\"";
        // There is one span fewer than there are poles, 5 poles giving 4 spans. The count is
        // unsigned, so the pole list must not be empty.
        line("Трасса: опор " + std::to_string(poles.poles.size()) + ", пролётов " +
             std::to_string(poles.poles.size() - 1) + ", анкерных участков " + std::to_string(route_.sections.size()) +
             " (файл " + std::string(textEncodingName(poles.encoding)) + ", разделитель полей " + separator + ")");
    }

    static std::string choiceText(const DesignChoice& choice) {
        // The verdict stands for a result of either kind, a cable found or none that fits; only a
        // choice without a result reads as an error.
        return choice.result ? choice.result->verdict : "ошибка: " + choice.error.value_or("");
    }

    void section(std::size_t k) {
        const RouteSection& s = route_.sections[k];
        line("");
        // The section's number is its index plus one, and the line numbers are those stored with
        // the poles, so that a reader can find them in the input.
        line("Участок " + std::to_string(k + 1) + ": опоры " + pole(s.firstPole).name + " — " + pole(s.lastPole).name +
             " (строки " + std::to_string(pole(s.firstPole).line) + "–" + std::to_string(pole(s.lastPole).line) +
             "), пролётов " + std::to_string(s.spanCount()));
        line("Приведённый пролёт " + value(s.rulingSpan) + " м, наибольший " + value(s.largestSpan) +
             " м, высота подвеса " + value(s.suspensionHeight) + " м");
        line("При приведённом пролёте: " + choiceText(s.choice));
        line("При наибольшем пролёте: " + choiceText(s.largestSpanChoice));
        // Each part from here on is printed only if the section has it, so a section that failed
        // partway shows what was reached, with its error last.
        if (s.ratings) ratings(*s.ratings);
        // When no cable fits, the spans may still have figures, which belong to the last cable
        // tried. The note stands before them so that they are not read as a choice.
        if (s.choice.result && s.choice.result->noCableFits && s.evaluatedSlot)
            line("Кабель не подобран: пролёты показаны для кабеля на " + kilonewtons(s.choice.result->rating) +
                 ", последнего проверенного");
        if (!s.spans.empty()) spans(s);
        if (s.stringing) stringing(s);
        if (s.error) line("Ошибка участка: " + *s.error);
    }

    void ratings(const RatingTable& table) {
        namespace q = quantities;
        // Five of the columns of the full rating table, enough to see why a rating was passed
        // over.
        TextTable t({TextTable::column(q::catalogueLine), TextTable::column(q::rating),
                     TextTable::column(q::designTension), TextTable::column(q::utilisation),
                     TextTable::column(q::outcome, Align::left)});
        for (const RatingRow& row : table.rows) {
            // An error row has no computed figures, so its two computed cells are dashed and the
            // status text gives the reason.
            const bool failed = row.status == RatingStatus::error;
            t.addRow({catalogueLineText(row.slot, type_), value(q::rating, row.rating),
                      failed ? kNoFigure : value(q::designTension, row.designTension),
                      failed ? kNoFigure : value(q::utilisation, row.utilisationPercent), ratingStatusText(row)});
        }
        line("");
        out_.add(t.text());
    }

    void spans(const RouteSection& s) {
        namespace q = quantities;
        TextTable t({TextTable::column(q::span, Align::left), TextTable::column(q::spanLength),
                     TextTable::column(q::heightAtStart), TextTable::column(q::heightAtEnd),
                     TextTable::column(q::groundRise), TextTable::column(q::largestVerticalSag),
                     TextTable::column(q::clearance), TextTable::column(q::requiredClearance),
                     TextTable::column(q::outcome, Align::left)});
        for (const RouteSpan& span : s.spans) {
            const Pole& from = pole(span.fromPole);
            const Pole& to = pole(span.fromPole + 1);
            // The ground rise shown is the one stored with the pole at the start of the span; only
            // the heights are taken from both ends.
            t.addRow({spanName(span.fromPole), value(q::spanLength, span.length), value(q::heightAtStart, from.height),
                      value(q::heightAtEnd, to.height), value(q::groundRise, from.groundRise),
                      value(q::largestVerticalSag, span.largestVerticalSag), value(q::clearance, span.clearance),
                      span.requiredClearance ? value(q::requiredClearance, *span.requiredClearance) : kNoFigure,
                      !span.passes   ? kNoFigure
                      : *span.passes ? "проходит"
                                     : "НЕ ПРОХОДИТ"});
        }
        line("");
        out_.add(t.text());
    }

    void stringing(const RouteSection& s) {
        const SectionStringing& st = *s.stringing;
        namespace q = quantities;
        const std::string sagUnit(q::sag.unit);
        // Four fixed columns, followed by one for each span: a section of 3 spans has 7. The
        // headings of the last ones carry the names of the poles, so they cannot be constants.
        std::vector<TextTable::Column> columns = {
            TextTable::column(q::temperature),
            TextTable::column(q::tension),
            {std::string(q::sag.name) + " " + std::string(kOfRulingSpan), sagUnit, Align::right},
            {waveReturnTimeName(st.table.returns), std::string(q::waveReturnTime.unit), Align::right}};
        for (const RouteSpan& span : s.spans)
            columns.push_back({std::string(q::sag.name) + " " + spanName(span.fromPole), sagUnit, Align::right});
        TextTable t(std::move(columns));
        for (std::size_t r = 0; r < st.table.rows.size(); ++r) {
            const StringingRow& row = st.table.rows[r];
            std::vector<std::string> cells = {value(q::temperature, row.temperature), value(q::tension, row.tension),
                                              value(q::sag, row.sag), value(q::waveReturnTime, row.waveReturnTime)};
            // spanSags[r] must hold one sag for each of the section's spans, in the same order, or
            // the cells would not match the columns made above.
            for (const double sag : st.spanSags[r]) cells.push_back(value(q::sag, sag));
            t.addRow(std::move(cells));
        }
        line("");
        line("Монтажная таблица: кабель на " + kilonewtons(st.table.rating) + " (строка " +
             catalogueLineText(st.table.slot, type_) +
             " каталога), без ветра и гололёда: стрелы провиса приведённого пролёта и каждого пролёта участка; "
             "время возвратов волны — в приведённом пролёте");
        out_.add(t.text());
    }

    void summary() {
        line("");
        line("Итог трассы");
        std::string ratings;
        for (std::size_t k = 0; k < route_.sections.size(); ++k) {
            const RouteSection& s = route_.sections[k];
            if (!ratings.empty()) ratings += ", ";
            // Three cases, told apart in this order: a section with a cable gives its rating, a
            // result without a cable says that none was found, and no result at all counts as an
            // error.
            ratings += std::to_string(k + 1) + ": " +
                       (s.hasCable()      ? kilonewtons(s.choice.result->rating)
                        : s.choice.result ? std::string("кабель не подобран")
                                          : std::string("ошибка"));
        }
        line("Номиналы участков: " + ratings);
        // governing and sectionsWithoutCable hold zero-based section indices, so index 0 is
        // printed as 1, the same number as in the section's heading.
        if (route_.governing) {
            line("Определяющий номинал: " + kilonewtons(route_.governing->rating) + " (участок " +
                 std::to_string(route_.governing->section + 1) + ")");
        } else {
            std::string sections;
            for (const std::size_t k : route_.sectionsWithoutCable)
                sections += (sections.empty() ? "" : ", ") + std::to_string(k + 1);
            line("Определяющего номинала нет: без кабеля участки " + sections);
        }
        std::string failing;
        // Each entry is the index of the pole where the failing span starts, counted over the
        // whole route and not within a section, which is what spanName expects.
        for (const std::size_t fromPole : route_.failingSpans)
            failing += (failing.empty() ? "" : ", ") + spanName(fromPole);
        line(failing.empty() ? "Пролётов, не проходящих по габариту, нет" : "Не проходят по габариту: " + failing);
    }

    const Route& route_;
    CableType type_;
    std::string_view separator_;
    LineWriter out_;
};

}  // namespace

// The outer object is put together by hand, so that poles and sections can be printed one at a
// time; the fixed pieces of text here must keep the brackets and commas balanced.
void writeRouteJson(const Route& route, OutputChannel& channel) {
    LineWriter out(channel);
    // An array of one item per line.
    const auto writeArray = [&](const auto& items, auto json) {
        // A comma follows every item but the last: three items end with a comma, a comma and
        // nothing. An empty list prints no line, which leaves a valid empty array.
        for (std::size_t i = 0; i < items.size(); ++i)
            out.add(jsonLine(json(items[i])) + (i + 1 < items.size() ? ",\n" : "\n"));
    };
    // Both texts go through jsonLine for their quotes and escapes: a tab as the separator must
    // appear as an escape, since a raw one is not allowed inside a JSON string.
    out.add("{\"ok\":true,\"encoding\":" + jsonLine(textEncodingName(route.poles.encoding)) +
            ",\"separator\":" + jsonLine(std::string(1, route.poles.separator)) + ",\"poles\":[\n");
    writeArray(route.poles.poles, poleJson);
    out.add("],\"sections\":[\n");
    writeArray(route.sections, sectionJson);
    out.add("],\"governing\":" + jsonLine(governingJson(route.governing)) +
            ",\"sectionsWithoutCable\":" + jsonLine(Json(route.sectionsWithoutCable)) +
            ",\"failingSpans\":" + jsonLine(Json(route.failingSpans)) + "}\n");
    out.flush();
}

void writeRouteText(const Route& route, CableType type, std::string_view decimalSeparator, OutputChannel& out) {
    RouteText(route, type, decimalSeparator, out).write();
}

}  // namespace cablesel::cli
