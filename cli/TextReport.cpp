/*
 * Prints a calculation's outcome as an indented outline, one result tab after the other with a
 * blank line between. Each tab is a pass over the shared table of field definitions, whose order
 * sets the order of the lines; the values are looked up in the outcome by field.
 */
#include "cli/TextReport.h"

#include <string>

#include "engine/NumberText.h"
#include "engine/ResultField.h"

namespace cablesel::cli {
namespace {

void writeLine(std::ostream& out, int indent, std::string_view text) {
    out << std::string(static_cast<size_t>(indent) * 2, ' ') << text << '\n';
}

// The tab's fields in the window's nesting: a group over several load cases,
// the heading of a load case (with its note), then the field's caption.
void writeTab(std::ostream& out, ResultTab tab, const Outcome& outcome, std::string_view separator) {
    out << resultTabCaption(tab) << '\n';
    if (tab == ResultTab::selection && !outcome.verdicts.empty()) writeLine(out, 1, outcome.verdicts.back());
    std::string_view group;
    std::string_view heading;
    // A group or heading is written when it differs from that of the previous field in this tab,
    // so related fields must stand together in the definitions or their title is repeated.
    for (const ResultFieldDefinition& field : kResultFieldDefinitions) {
        if (field.tab != tab) continue;
        int indent = 1;
        if (field.group != group && !field.group.empty()) writeLine(out, indent, field.group);
        if (!field.group.empty()) ++indent;
        if (field.heading != heading && !field.heading.empty()) {
            writeLine(out, indent, field.heading);
            if (!field.note.empty()) writeLine(out, indent, field.note);
        }
        if (!field.heading.empty()) ++indent;
        // Stored even when empty, so a group that resumes after an ungrouped field is titled
        // again.
        group = field.group;
        heading = field.heading;

        const auto& value = outcome.handed[static_cast<size_t>(field.field)];
        // With both a group and a heading the indent is 3, thus six blanks. A missing value leaves
        // the caption and colon with no blank after them.
        writeLine(out, indent,
                  std::string(field.caption) + ':' + (value ? ' ' + formatCutValue(*value, separator) : ""));
    }
}

}  // namespace

void writeTextReport(std::ostream& out, const Outcome& outcome, std::string_view decimalSeparator) {
    writeTab(out, ResultTab::selection, outcome, decimalSeparator);
    out << '\n';
    writeTab(out, ResultTab::temperatures, outcome, decimalSeparator);
}

}  // namespace cablesel::cli
