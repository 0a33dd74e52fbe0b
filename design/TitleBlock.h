#pragma once

#include <string>

namespace cablesel {

// The title block ("основная надпись") of a text document of Russian
// project documentation: what the report prints at the foot of its pages and
// a design file keeps for the next report. All texts as the user typed them;
// an empty one is left blank on the page.
struct TitleBlock {
    std::string organisation;
    std::string object;
    std::string designation;  // the document's designation (шифр)
    std::string stage;        // П, Р, …
    std::string developer;
    std::string checker;
    std::string normController;
    std::string approver;
    std::string date;

    bool operator==(const TitleBlock&) const = default;
};

// One text of the block: its key in a design file and its caption as the
// dialog and the printed block show it.
struct TitleBlockField {
    const char* key;
    const char* caption;
    std::string TitleBlock::*text;
};

// In the order of the dialog.
inline constexpr TitleBlockField kTitleBlockFields[] = {
    {"organisation", "Организация", &TitleBlock::organisation},
    {"object", "Объект", &TitleBlock::object},
    {"designation", "Обозначение документа", &TitleBlock::designation},
    {"stage", "Стадия", &TitleBlock::stage},
    {"developer", "Разраб.", &TitleBlock::developer},
    {"checker", "Пров.", &TitleBlock::checker},
    {"normController", "Н. контр.", &TitleBlock::normController},
    {"approver", "Утв.", &TitleBlock::approver},
    {"date", "Дата", &TitleBlock::date},
};

// Whether nothing has been entered.
inline bool isEmpty(const TitleBlock& block) { return block == TitleBlock{}; }

}  // namespace cablesel
