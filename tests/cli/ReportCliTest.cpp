// cablesel-cli report run as a script would run it: the PDF read back with
// pdftotext and checked against cablesel-cli --json, and every sag against
// the cubic whose p and q the report gives, as a reviewer checks it with a
// pocket calculator.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "analysis/PoleList.h"
#include "analysis/Route.h"
#include "analysis/SpanProfile.h"
#include "engine/CableType.h"
#include "engine/NumberText.h"
#include "engine/Quantities.h"
#include "engine/ResultField.h"
#include "tests/cli/CliRun.h"
#include "tests/support/AnalysisDesigns.h"
#include "tests/support/CatalogueFolder.h"

using namespace cablesel;
using cablesel::testing::CatalogueFolder;
using cablesel::testing::CliRun;
using cablesel::testing::kShippedCatalogues;
using cablesel::testing::linesOf;
using cablesel::testing::quoted;
using cablesel::testing::readFile;
using cablesel::testing::runCli;
using cablesel::testing::runScript;
using cablesel::testing::shippedDesigns;
using cablesel::testing::textsWith;
using Json = nlohmann::ordered_json;
using Args = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

const fs::path kShipped = kShippedCatalogues.catalogueDirectory;

Args operator+(Args args, const Args& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

Args requestOptions(const InputTexts& t, const std::string& separator) {
    return {"--span",
            t.span,
            "--sag",
            t.sagPercent,
            "--wind-region",
            t.windRegion,
            "--icing-region",
            t.icingRegion,
            "--cable-type",
            t.cableType,
            "--fibres",
            t.fibreCount,
            "--terrain",
            t.terrain,
            "--height",
            t.suspensionHeight,
            "--decimal-separator",
            separator};
}

// What pdftotext reads from the PDF, laid out as on the page.
std::string pdfText(const fs::path& pdf) {
    const CliRun run = runScript("pdftotext -layout " + quoted(pdf.string()) + " -");
    EXPECT_EQ(run.status, 0) << "pdftotext (package poppler-utils): " << run.err;
    return run.out;
}

// The text with every run of blanks and line ends as one blank: sentences
// wrap where the page ends them.
std::string collapsed(const std::string& text) { return std::regex_replace(text, std::regex(R"(\s+)"), " "); }

std::string escapedForRegex(const std::string& text) {
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

// The cells of a table line after its label: pdftotext separates them by
// two blanks or more.
std::vector<std::string> cellsAfter(const std::string& line, const std::string& label) {
    const std::size_t start = line.find(label);
    std::vector<std::string> cells;
    const std::string rest = line.substr(start + label.size());
    const std::regex gap(" {2,}");
    for (std::sregex_token_iterator it(rest.begin(), rest.end(), gap, -1), end; it != end; ++it)
        if (!it->str().empty()) cells.push_back(it->str());
    return cells;
}

// Every load case of every row, as the report's tables give it.
struct CaseFigures {
    double p = 0, q = 0, D = 0, f = 0;
    std::string formula;
};

std::vector<CaseFigures> caseFiguresOf(const std::string& text, const std::string& separator) {
    std::vector<double> p, q, D, f;
    std::vector<std::string> formulas;
    for (const std::string& line : linesOf(text)) {
        const auto startsWith = [&](const std::string& label) {
            return line.find_first_not_of(' ') == line.find(label) && line.find(label) != std::string::npos;
        };
        // A table line: the label, then a number in every cell ("3,39…
        // (3,39)": the exact value before what the window shows).
        const auto collect = [&](const std::string& label, std::vector<double>& into) {
            if (!startsWith(label)) return;
            std::vector<double> numbers;
            for (const std::string& cell : cellsAfter(line, label)) {
                const auto number = parseDecimalNumber(cell.substr(0, cell.find(" (")), separator);
                if (!number) return;
                numbers.push_back(static_cast<double>(*number));
            }
            into.insert(into.end(), numbers.begin(), numbers.end());
        };
        collect("p, м²", p);
        collect("q, м³", q);
        collect("D ", D);
        collect("f, м (показано)", f);
        if (startsWith("Формула "))
            for (const std::string& cell : cellsAfter(line, "Формула")) formulas.push_back(cell);
    }
    std::vector<CaseFigures> cases;
    EXPECT_TRUE(p.size() == q.size() && q.size() == D.size() && D.size() == f.size() && f.size() == formulas.size())
        << p.size() << " " << q.size() << " " << D.size() << " " << f.size() << " " << formulas.size();
    for (std::size_t i = 0; i < std::min({p.size(), q.size(), D.size(), f.size(), formulas.size()}); ++i)
        cases.push_back({p[i], q[i], D[i], f[i], formulas[i]});
    return cases;
}

CliRun report(const Args& args, const fs::path& folder = kShipped) { return runCli(Args{"report"} + args, folder); }

TEST(ReportCli, NumbersMatchTheJsonAndEachSagSolvesItsCubic) {
    struct Case {
        const char* what;
        InputTexts texts;
        std::string separator;
    };
    std::vector<Case> cases;
    for (const auto& design : shippedDesigns()) cases.push_back({design.what, design.texts, "."});
    cases.push_back({"window defaults under a comma", InputTexts{}, ","});
    CatalogueFolder out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputTexts texts = c.texts;
        for (std::string* real : {&texts.span, &texts.sagPercent, &texts.suspensionHeight})
            std::replace(real->begin(), real->end(), '.', c.separator.front());
        const Args request = requestOptions(texts, c.separator);
        const CliRun json = runCli(request + Args{"--json"}, kShipped);
        ASSERT_EQ(json.status, 0) << json.err;
        const Json calculation = Json::parse(json.out);

        const fs::path pdf = out.path() / "report.pdf";
        const CliRun made = report(request + Args{"--pdf", pdf.string()});
        ASSERT_EQ(made.status, 0) << made.err;
        EXPECT_EQ(made.out, "");
        EXPECT_EQ(made.err, "");
        const std::string text = pdfText(pdf);

        EXPECT_NE(text.find("Расчёт выбора самонесущего оптического кабеля"), std::string::npos);
        EXPECT_NE(text.find(calculation["verdict"].get<std::string>()), std::string::npos);
        // Each of the thirteen values exactly, and beside it as the window shows it.
        for (const ResultFieldDefinition& field : kResultFieldDefinitions) {
            const double value = calculation["values"][std::string(field.name)].get<double>();
            const std::string shown = calculation["shown"][std::string(field.name)].get<std::string>();
            EXPECT_EQ(formatCutValue(value, c.separator), shown);
            const std::regex exactThenShown(escapedForRegex(formatExact(value, c.separator)) + " +" +
                                            escapedForRegex(shown) + R"((\s|$))");
            EXPECT_TRUE(std::regex_search(text, exactThenShown))
                << field.name << " " << formatExact(value, c.separator);
        }

        const std::vector<CaseFigures> figures = caseFiguresOf(text, c.separator);
        EXPECT_EQ(figures.size(), 6 * calculation["rowsEvaluated"].get<std::size_t>());
        // Zero to ten digits, as a calculator shows it. Not to sixteen: the
        // method stores D as a double, and where p is small beside q the
        // smaller cube root of Cardano's formula inherits its rounding, which
        // leaves some 1e-12 of the terms.
        for (const CaseFigures& k : figures) {
            const double terms = std::max({std::fabs(k.f * k.f * k.f), std::fabs(k.p * k.f), std::fabs(k.q)});
            EXPECT_LE(std::fabs(k.f * k.f * k.f + k.p * k.f + k.q), 1e-10 * terms)
                << "f = " << k.f << ", p = " << k.p << ", q = " << k.q;
            const double D = std::pow(k.p / 3, 3) + std::pow(k.q / 2, 2);
            EXPECT_NEAR(k.D, D, 1e-12 * std::max({std::pow(k.p / 3, 2) * std::fabs(k.p / 3), k.q * k.q / 4, 1e-300}));
            EXPECT_EQ(k.formula, k.D >= 0 ? "Кардано (D ≥ 0)" : "Виет (D < 0)");
        }
        // What the search made of the last row it evaluated, in words.
        const std::string sentences = collapsed(text);
        EXPECT_NE(sentences.find("при D ≥ 0 по формуле Кардано, при D < 0 по формуле Виета"), std::string::npos);
        if (calculation["noCableFits"].get<bool>()) {
            EXPECT_NE(
                sentences.find("(допустимая нагрузка самого прочного кабеля группы): подобрать кабель невозможно."),
                std::string::npos);
        } else {
            EXPECT_TRUE(sentences.find("(допустимая нагрузка этого кабеля): кабель выбран.") != std::string::npos ||
                        sentences.find("поиск останавливается на нём.") != std::string::npos);
        }
    }
}

// One file that needs nothing beside it; what the user typed is text, never
// markup. Typed inputs are refused unless listed or numbers, so the free
// text is a pole's name.
TEST(ReportCli, TheHtmlFileIsWholeAndShowsTheInputsAsTyped) {
    CatalogueFolder out;
    out.write("line.csv", "Опора;Пролёт, м;Высота подвеса, м\n<b>поле & лес</b>;50;15\nБ;;15\n");
    const InputTexts texts = textsWith([](InputTexts& t) { t.sagPercent = " 1 "; });
    const CliRun made =
        report(requestOptions(texts, ".") + Args{"--html", (out.path() / "report.html").string(), "--with", "stringing",
                                                 "--poles", (out.path() / "line.csv").string()});
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string html = readFile(out.path() / "report.html");
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0U);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("«<span class=\"typed\"> 1 </span>»"), std::string::npos);
    EXPECT_NE(html.find("&lt;b&gt;поле &amp; лес&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(html.find("<b>поле"), std::string::npos);
    EXPECT_NE(html.find("Монтажная таблица"), std::string::npos);
    const std::regex outside(R"((src|href)=\"(?!data:))");
    EXPECT_FALSE(std::regex_search(html, outside));
    // The note is the route's: its profile, inside.
    int pictures = 0;
    for (std::size_t at = html.find("<img src=\"data:image/png;base64,"); at != std::string::npos;
         at = html.find("<img src=\"data:image/png;base64,", at + 1))
        ++pictures;
    EXPECT_EQ(pictures, 1);
}

TEST(ReportCli, AFailingCalculationWritesNoFile) {
    CatalogueFolder out;
    out.write("old.pdf", "kept");
    const CliRun made = report(
        {"--span", "0", "--pdf", (out.path() / "old.pdf").string(), "--html", (out.path() / "new.html").string()});
    EXPECT_EQ(made.status, 1);
    EXPECT_EQ(made.err, "Пролёт должен быть больше 0 м\n");
    EXPECT_EQ(readFile(out.path() / "old.pdf"), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(out.path()), fs::directory_iterator()), 1);
}

TEST(ReportCli, WhatCannotBeWrittenIsExitStatusThree) {
    struct Case {
        const char* what;
        std::string file;
        std::string error;
    };
    const Case cases[] = {
        {"a full disk", "/dev/full", "Не удалось сохранить файл \"full\": нет места на диске\n"},
        {"no such folder", "/nonexistent-folder/report.pdf",
         "Не удалось сохранить файл \"report.pdf\": нет такого файла или папки\n"},
        {"a folder", fs::temp_directory_path().string(),
         "Не удалось сохранить файл \"" + fs::temp_directory_path().filename().string() + "\": это папка, а не файл\n"},
    };
    for (const Case& c : cases) {
        if (c.file == "/dev/full" && !fs::exists(c.file)) continue;
        const CliRun made = report({"--pdf", c.file});
        EXPECT_EQ(made.status, 3) << c.what;
        EXPECT_EQ(made.err, c.error) << c.what;
    }
    // A pipe takes the PDF as it is: a script may send it on.
    const CliRun piped = runScript("set -o pipefail; \"$CLI\" report --pdf /dev/stdout | cat", kShipped);
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out.rfind("%PDF-", 0), 0U);
}

TEST(ReportCli, RefusedOptionsAreBadUsage) {
    struct Case {
        const char* what;
        Args args;
        std::string error;
    };
    const Case cases[] = {
        {"no file", {}, "Не указан файл отчёта: --pdf FILE или --html FILE"},
        {"an empty PDF name", {"--pdf", ""}, "Не указан файл отчёта: пустое имя после --pdf"},
        {"an empty HTML name beside a PDF",
         {"--pdf", "x.pdf", "--html", ""},
         "Не указан файл отчёта: пустое имя после --html"},
        {"sag window without a clearance",
         {"--pdf", "x.pdf", "--with", "sag-window"},
         "Не указан требуемый габарит до земли (--clearance, м)"},
        {"a clearance of 0",
         {"--pdf", "x.pdf", "--clearance", "0"},
         "Требуемый габарит до земли должен быть больше 0 м"},
        {"a step of 0", {"--pdf", "x.pdf", "--step", "0"}, ""},
        {"an unknown part", {"--pdf", "x.pdf", "--with", "stringing,route"}, ""},
        {"--json", {"--pdf", "x.pdf", "--json"}, ""},
        {"--batch", {"--pdf", "x.pdf", "--batch", "-"}, ""},
    };
    CatalogueFolder out;
    for (const Case& c : cases) {
        const CliRun made = report(c.args, out.path());
        EXPECT_EQ(made.status, 2) << c.what;
        if (!c.error.empty()) {
            EXPECT_EQ(made.err, c.error + "\n") << c.what;
        }
        EXPECT_FALSE(fs::exists(out.path() / "x.pdf")) << c.what;
    }
}

TEST(ReportCli, TheOptionalPartsFollowTheirOptions) {
    CatalogueFolder out;
    const fs::path pdf = out.path() / "parts.pdf";
    const Args analysis = {"--from", "-10", "--to", "10", "--step", "10", "--clearance", "6"};
    ASSERT_EQ(report(Args{"--pdf", pdf.string()}).status, 0);
    const std::string plain = pdfText(pdf);
    EXPECT_EQ(plain.find("Монтажная таблица"), std::string::npos);
    EXPECT_EQ(plain.find("Подбор стрелы провиса"), std::string::npos);
    EXPECT_NE(plain.find("Все кабели группы"), std::string::npos);

    ASSERT_EQ(
        report(Args{"--pdf", pdf.string(), "--with", "stringing", "--with", "sag-window,profile"} + analysis).status,
        0);
    const std::string text = pdfText(pdf);
    const Json stringing =
        Json::parse(runCli(Args{"stringing", "--json", "--from", "-10", "--to", "10", "--step", "10"}, kShipped).out);
    ASSERT_EQ(stringing["rows"].size(), 3U);
    for (const Json& row : stringing["rows"]) {
        const auto shown = [&](const Quantity& quantity, const char* key) {
            return escapedForRegex(quantityText(quantity, row[key].get<double>(), "."));
        };
        const std::regex line("\\n *" + shown(quantities::temperature, "temperature") + " +" +
                              shown(quantities::sag, "sag") + " +" + shown(quantities::tension, "tension") + " ");
        EXPECT_TRUE(std::regex_search(text, line)) << row.dump();
    }
    const Json window = Json::parse(runCli({"sag-window", "--json", "--clearance", "6"}, kShipped).out);
    ASSERT_TRUE(window["recommended"].is_object());
    const std::string sentences = collapsed(text);
    EXPECT_NE(
        sentences.find("Рекомендуется кабель на " + formatGeneral(window["recommended"]["rating"].get<double>(), ".") +
                       " кН со стрелой провиса " +
                       formatGeneral(window["recommended"]["sagPercent"].get<double>(), ".") + " %"),
        std::string::npos);
    SpanProfileParameters profileParameters;
    profileParameters.clearance = 6;
    const SpanProfile profile = computeSpanProfile(InputTexts{}, kShippedCatalogues, profileParameters);
    EXPECT_NE(sentences.find("Профиль пролёта"), std::string::npos);
    EXPECT_NE(sentences.find("наименьший габарит до земли " + formatCutValue(profile.lowestClearance, ".") + " м"),
              std::string::npos);
    EXPECT_NE(sentences.find("Требуемый габарит 6 м выдержан"), std::string::npos);
}

// The pages as pdftotext reads them: it ends each with a form feed.
std::vector<std::string> pdfPages(const fs::path& pdf) {
    std::vector<std::string> pages;
    const std::string text = pdfText(pdf);
    for (std::size_t start = 0, end; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
        pages.push_back(text.substr(start, end - start));
    return pages;
}

// The title block as a project's documents need it: every name on the first
// sheet, the designation and "Лист N / Листов M" on each of the others.
TEST(ReportCli, TheTitleBlockCarriesItsNamesAndEverySheetItsNumber) {
    CatalogueFolder out;
    const fs::path pdf = out.path() / "block.pdf";
    const Args block = {"--organisation",
                        "ООО Связьпроект",
                        "--object",
                        "ВОЛС Ивановка",
                        "--designation",
                        "12-34-ВОЛС.ПЗ",
                        "--stage",
                        "П",
                        "--developer",
                        "Иванов",
                        "--checker",
                        "Петров",
                        "--norm-controller",
                        "Сидоров",
                        "--approver",
                        "Кузнецов",
                        "--date",
                        "18.12.2026"};
    ASSERT_EQ(report(Args{"--pdf", pdf.string(), "--with", "stringing"} + block).status, 0);
    const std::vector<std::string> pages = pdfPages(pdf);
    ASSERT_GE(pages.size(), 3U);
    const std::string sheets = std::to_string(pages.size());
    const std::string first = collapsed(pages.front());
    for (const char* name : {"ООО Связьпроект", "ВОЛС Ивановка", "12-34-ВОЛС.ПЗ", "Разраб. Иванов", "Пров. Петров",
                             "Н. контр. Сидоров", "Утв. Кузнецов", "18.12.2026", "Стадия Лист Листов"})
        EXPECT_NE(first.find(name), std::string::npos) << name << "\n" << pages.front();
    EXPECT_TRUE(std::regex_search(first, std::regex("П +1 +" + sheets + " "))) << pages.front();
    for (std::size_t sheet = 2; sheet <= pages.size(); ++sheet) {
        const std::string& page = pages[sheet - 1];
        EXPECT_NE(page.find("Лист " + std::to_string(sheet) + " / Листов " + sheets), std::string::npos) << page;
        EXPECT_NE(page.find("12-34-ВОЛС.ПЗ"), std::string::npos) << sheet;
        EXPECT_EQ(page.find("Разраб."), std::string::npos) << sheet;
    }

    // Without names the block is there, empty, and the sheets still count.
    ASSERT_EQ(report(Args{"--pdf", pdf.string()}).status, 0);
    const std::vector<std::string> plain = pdfPages(pdf);
    ASSERT_GE(plain.size(), 2U);
    for (const char* caption : {"Разраб.", "Пров.", "Н. контр.", "Утв.", "Стадия", "Листов"})
        EXPECT_NE(plain.front().find(caption), std::string::npos) << caption;
    EXPECT_NE(plain[1].find("Лист 2 / Листов " + std::to_string(plain.size())), std::string::npos);
}

// A table longer than a page goes on over the pages with its head at the
// top of each, and no row is lost or doubled at a page's end; every sheet of
// a note of hundreds carries its number and their count whole.
TEST(ReportCli, ALongTableCarriesItsHeadOnEachPage) {
    CatalogueFolder out;
    const fs::path line = out.path() / "line.csv";
    constexpr int kPoles = 400;
    {
        std::ofstream csv(line);
        csv << "Опора;Пролёт, м;Высота подвеса, м;Анкерная\n";
        for (int pole = 1; pole <= kPoles; ++pole)
            csv << "П" << pole << ";" << (pole < kPoles ? "50" : "") << ";12;"
                << (pole % 10 == 1 || pole == kPoles ? "да" : "нет") << "\n";
    }
    const fs::path pdf = out.path() / "long.pdf";
    const CliRun made = report({"--pdf", pdf.string(), "--poles", line.string(), "--clearance", "6"});
    ASSERT_EQ(made.status, 0) << made.err;
    // A span's row names its two poles, one after the other.
    const std::regex spanRow(R"(П(\d+) — П(\d+))");
    int spansSeen = 0;
    int pagesWithSpans = 0;
    const std::vector<std::string> pages = pdfPages(pdf);
    ASSERT_GE(pages.size(), 100U);
    for (std::size_t sheet = 2; sheet <= pages.size(); ++sheet)
        EXPECT_NE(pages[sheet - 1].find("Лист " + std::to_string(sheet) + " / Листов " + std::to_string(pages.size())),
                  std::string::npos)
            << sheet;
    for (const std::string& page : pages) {
        std::size_t firstRow = std::string::npos;
        for (auto it = std::sregex_iterator(page.begin(), page.end(), spanRow); it != std::sregex_iterator(); ++it) {
            if (std::stoi((*it)[2]) != std::stoi((*it)[1]) + 1) continue;
            EXPECT_EQ(std::stoi((*it)[1]), spansSeen + 1) << page;
            spansSeen = std::stoi((*it)[1]);
            if (firstRow == std::string::npos) firstRow = static_cast<std::size_t>(it->position());
        }
        if (firstRow == std::string::npos) continue;
        ++pagesWithSpans;
        EXPECT_LT(page.find(quantities::section.name), firstRow) << page;
    }
    EXPECT_EQ(spansSeen, kPoles - 1);
    EXPECT_GE(pagesWithSpans, 3);
}

// The report's text without the title blocks at the foot of its pages, so
// that a sentence that runs on to the next page reads whole.
std::string bodyText(const fs::path& pdf) {
    const std::regex block(R"(\n[^\n]*(Лист \d+ / Листов \d+|Изм\. +Кол\.уч\.))");
    std::string body;
    for (const std::string& page : pdfPages(pdf)) {
        std::smatch found;
        body += std::regex_search(page, found, block) ? page.substr(0, found.position()) : page;
        body += '\n';
    }
    return collapsed(body);
}

// The characters of a UTF-8 text but its blanks, each with how often it
// occurs.
std::map<char32_t, int> characterCounts(const std::string& text) {
    std::map<char32_t, int> counts;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        if (c != U' ' && c != U'\n' && c != U'\t' && c != U'\r' && c != U'\f' && c != U'\u00A0') ++counts[c];
    }
    return counts;
}

// Every character of the note's HTML is on its pages: nothing that the
// page layout drops (a cell, a line at a page's end, a heading, a table's
// last row), whichever parts the note has.
TEST(ReportCli, ThePagesHoldEveryCharacterOfTheNote) {
    CatalogueFolder out;
    const fs::path pdf = out.path() / "note.pdf";
    const fs::path html = out.path() / "note.html";
    const std::vector<Args> notes = {
        {"--with", "stringing,sag-window,profile", "--clearance", "6"},
        {"--poles", (fs::path(CABLESEL_TEST_DATA_DIR) / "route" / "line-utf8-semicolon.csv").string(), "--clearance",
         "6", "--with", "stringing"},
    };
    for (const Args& note : notes) {
        ASSERT_EQ(report(Args{"--pdf", pdf.string(), "--html", html.string()} + note).status, 0);
        std::string text = readFile(html);
        text = text.substr(text.find("<body>"));
        std::string words;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t tag = std::min(text.find('<', at), text.size());
            words += text.substr(at, tag - at) + ' ';
            at = std::min(text.find('>', tag), text.size()) + 1;
        }
        text = words;
        for (const auto& [entity, character] :
             {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
            text = std::regex_replace(text, std::regex(entity), character);
        // A table's head comes again on each page the table runs on to.
        std::map<char32_t, int> pages = characterCounts(bodyText(pdf));
        for (const auto& [character, count] : characterCounts(text))
            EXPECT_GE(pages[character], count) << std::hex << static_cast<unsigned>(character) << " " << note.front();
    }
}

// A pole's name as one long word does not push its table off the page: the
// word breaks between its letters and every word stays inside the margins.
TEST(ReportCli, ALongWordStaysOnThePage) {
    CatalogueFolder out;
    const fs::path line = out.path() / "line.csv";
    const std::string longName = "Opora" + std::string(150, 'W') + "end";
    std::ofstream(line) << "Опора;Пролёт, м;Высота подвеса, м;Анкерная\n"
                        << longName << ";50;12;да\n2;50;12;нет\n3;;12;да\n";
    const fs::path pdf = out.path() / "wide.pdf";
    ASSERT_EQ(report({"--pdf", pdf.string(), "--poles", line.string(), "--clearance", "6"}).status, 0);
    const CliRun boxes = runScript("pdftotext -bbox " + quoted(pdf.string()) + " -");
    ASSERT_EQ(boxes.status, 0) << boxes.err;
    // A4 is 595.28 pt wide, its right margin 15 mm (42.52 pt).
    constexpr double kRightEdge = 595.28 - 42.52;
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)")re");
    int words = 0;
    for (auto it = std::sregex_iterator(boxes.out.begin(), boxes.out.end(), word); it != std::sregex_iterator();
         ++it, ++words)
        EXPECT_LE(std::stod((*it)[2]), kRightEdge + 0.5) << it->str();
    EXPECT_GT(words, 100);
    EXPECT_NE(bodyText(pdf).find("WWWend"), std::string::npos);
}

// Each derived value of every row as printed, formula, numbers and result,
// recalculated from the printed numbers as a reviewer would.
TEST(ReportCli, EachDerivedValueIsItsFormulaWithItsNumbers) {
    CatalogueFolder out;
    const fs::path pdf = out.path() / "formulas.pdf";
    ASSERT_EQ(report(Args{"--pdf", pdf.string()}).status, 0);
    const std::string text = bodyText(pdf);
    const auto numberIn = [](const std::ssub_match& match) {
        const auto number = parseDecimalNumber(match.str(), ".");
        EXPECT_TRUE(number.has_value()) << match.str();
        return number ? static_cast<double>(*number) : 0.0;
    };
    const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(b)); };
    const std::string number = R"(([-0-9.eE]+))";

    const std::regex longTerm("Tдл = Tдоп − 0.0016 · E · A = " + number + " − 0.0016 · " + number + " · " + number +
                              " = " + number + " \\(");
    const std::regex design(
        "Tр = k · H1 = " + number + " · " + number + " = " + number + " кН, где H1 — .*?" +
        "k — коэффициент выбора типа ZV-1 \\(по методике изготовителя: 0.95 для ZV-1, ZV-2, QR-2; " + "1 для QR-1\\)");
    const std::regex support("Tоп = √\\(H1² \\+ \\(W1 · L / 2000\\)²\\) = √\\(" + number + "² \\+ \\(" + number +
                             " · " + number + " / 2000\\)²\\) = " + number +
                             " \\([^)]*\\) кН, где W1 — .*?: " + number + " % допустимой нагрузки " + number + " кН");
    int rows = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), longTerm); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        ++rows;
        EXPECT_TRUE(near(numberIn(m[4]), numberIn(m[1]) - 0.0016 * numberIn(m[2]) * numberIn(m[3]))) << m.str();
    }
    int designs = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), design); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        ++designs;
        EXPECT_EQ(m[1].str(), "0.95");
        EXPECT_TRUE(near(numberIn(m[3]), numberIn(m[1]) * numberIn(m[2]))) << m.str();
    }
    int supports = 0;
    double lastSupport = 0;
    double lastPercent = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), support); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        ++supports;
        const double vertical = numberIn(m[2]) * numberIn(m[3]) / 2000;
        lastSupport = numberIn(m[4]);
        lastPercent = numberIn(m[5]);
        EXPECT_TRUE(near(lastSupport, std::hypot(numberIn(m[1]), vertical))) << m.str();
        EXPECT_TRUE(near(lastPercent, 100 * lastSupport / numberIn(m[6]))) << m.str();
    }
    // The default design evaluates two rows; the second is chosen.
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(designs, rows);
    EXPECT_EQ(supports, rows);

    // The chosen row's support tension as the ratings give it, in kN and
    // in percent on the same basis.
    const Json ratings = Json::parse(runCli({"ratings", "--json"}, kShipped).out);
    const auto chosen = std::find_if(ratings["rows"].begin(), ratings["rows"].end(),
                                     [](const Json& row) { return row["status"] == "selected"; });
    ASSERT_NE(chosen, ratings["rows"].end());
    EXPECT_EQ((*chosen)["supportTension"].get<double>(), lastSupport);
    EXPECT_EQ((*chosen)["supportUtilisationPercent"].get<double>(), lastPercent);
}

// The catalogue named as the example shipped with the program only while
// its bytes are those of the example; the assumptions of the method in force.
TEST(ReportCli, SaysWhoseCatalogueItIsAndWhatTheMethodAssumes) {
    CatalogueFolder out;
    const fs::path pdf = out.path() / "origin.pdf";
    ASSERT_EQ(report(Args{"--pdf", pdf.string()}).status, 0);
    std::string text = collapsed(pdfText(pdf));
    EXPECT_NE(text.find("пример каталога, поставляемый с программой: совпадает по SHA-256 с файлом zv1.txt"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Допущения методики"), std::string::npos);
    EXPECT_NE(text.find("Таблицы климатических коэффициентов ступенчатые"), std::string::npos);
    EXPECT_NE(text.find("Kd постоянный, 0.95"), std::string::npos);
    EXPECT_NE(text.find("при давлении 0.25 × W0"), std::string::npos);
    EXPECT_EQ(text.find("пляска проводов"), std::string::npos);

    CatalogueFolder users;
    for (const CableTypeDefinition& type : kCableTypes)
        users.write(type.catalogue.fileName, readFile(kShipped / type.catalogue.fileName));
    users.write("zv1.txt", readFile(kShipped / "zv1.txt") + "\n");
    ASSERT_EQ(report(Args{"--pdf", pdf.string(), "--method", "pue7"}, users.path()).status, 0);
    text = collapsed(pdfText(pdf));
    EXPECT_NE(text.find("каталог пользователя"), std::string::npos) << text;
    EXPECT_EQ(text.find("поставляемый с программой: совпадает"), std::string::npos);
    EXPECT_NE(text.find("Допущения методики"), std::string::npos);
    EXPECT_NE(text.find("(п. 2.5.41, табл. 2.5.1)"), std::string::npos);
    EXPECT_NE(text.find("пляска проводов"), std::string::npos);
    EXPECT_EQ(text.find("Таблицы климатических коэффициентов ступенчатые"), std::string::npos);
}

// With a pole list the note is the route's: what the route command
// calculates, one verdict (the route's), each section worked through; a pole
// list that cannot be read fails the command as it fails the route.
TEST(ReportCli, ANoteWithAPoleListIsTheRoutes) {
    const fs::path line = fs::path(CABLESEL_TEST_DATA_DIR) / "route" / "line-utf8-semicolon.csv";
    RouteParameters parameters;
    parameters.clearance = 6;
    parameters.stringing.temperatureFrom = -10;
    parameters.stringing.temperatureTo = 10;
    parameters.stringing.temperatureStep = 10;
    const Route route = computeRoute(readPoleList(line), InputTexts{}, kShippedCatalogues, parameters);
    ASSERT_TRUE(route.governing);
    ASSERT_FALSE(route.failingSpans.empty());

    CatalogueFolder out;
    const fs::path pdf = out.path() / "route.pdf";
    const CliRun made = report({"--pdf", pdf.string(), "--poles", line.string(), "--clearance", "6", "--with",
                                "stringing", "--from", "-10", "--to", "10", "--step", "10"});
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string text = pdfText(pdf);
    const std::string sentences = collapsed(text);
    const auto name = [&](std::size_t pole) { return route.poles.poles[pole].name; };
    EXPECT_NE(sentences.find("Трасса Список опор «line-utf8-semicolon.csv». Опор 8, пролётов 7, анкерных участков 3."),
              std::string::npos);
    EXPECT_NE(sentences.find("Определяющий номинал трассы: " + formatGeneral(route.governing->rating, ".") +
                             " кН (участок " + std::to_string(route.governing->section + 1) + ")."),
              std::string::npos);
    std::string failing;
    for (const std::size_t from : route.failingSpans)
        failing += (failing.empty() ? "" : "; ") + name(from) + " — " + name(from + 1);
    EXPECT_NE(sentences.find("Габарит не выдержан в пролётах: " + failing + "."), std::string::npos);
    // The window's single span is not worked through: no verdict of its own.
    EXPECT_EQ(sentences.find("Итог выбора"), std::string::npos);
    EXPECT_EQ(sentences.find("Все кабели группы"), std::string::npos);
    EXPECT_NE(
        sentences.find("Введите максимальное расстояние между опорами по списку опор, для каждого анкерного участка"),
        std::string::npos);
    const auto shown = [](const Quantity& quantity, double value) {
        return escapedForRegex(quantityText(quantity, value, "."));
    };
    const std::vector<SectionWorking> workings = workThroughSections(route, InputTexts{}, kShippedCatalogues);
    for (std::size_t k = 0; k < route.sections.size(); ++k) {
        const RouteSection& section = route.sections[k];
        SCOPED_TRACE("section " + std::to_string(k + 1));
        const std::string number = std::to_string(k + 1);
        const std::size_t working =
            sentences.find("Участок " + number + ": опоры " + name(section.firstPole) + " — " + name(section.lastPole));
        ASSERT_NE(working, std::string::npos);
        EXPECT_NE(
            sentences.find("Приведённый пролёт Lпр = √(ΣL3 / ΣL), м " + formatExact(section.rulingSpan, "."), working),
            std::string::npos);
        // Every row the search evaluated, with its design tension.
        for (const RowTrace& row : workings[k].trace.rows)
            EXPECT_NE(sentences.find("= " + formatExact(row.designTension, ".") + " кН", working), std::string::npos);
        EXPECT_NE(sentences.find("Итог участка " + number + ": " + section.choice.result->verdict, working),
                  std::string::npos);
        EXPECT_TRUE(
            std::regex_search(text, std::regex(" " + shown(quantities::rulingSpan, section.rulingSpan) + " +" +
                                               shown(quantities::largestSpan, section.largestSpan) + " +" +
                                               shown(quantities::suspensionHeight, section.suspensionHeight) + " +" +
                                               shown(quantities::rating, section.choice.result->rating) + " ")));
        EXPECT_NE(sentences.find("Монтажная таблица участка " + std::to_string(k + 1) + ": " + name(section.firstPole) +
                                 " — " + name(section.lastPole)),
                  std::string::npos);
        // Each span: length, heights, ground rise, sag, clearance, what is
        // required and the outcome.
        for (const RouteSpan& span : section.spans) {
            const Pole& from = route.poles.poles[span.fromPole];
            const std::string row =
                shown(quantities::spanLength, span.length) + " +" + shown(quantities::heightAtStart, from.height) +
                " +" + shown(quantities::heightAtEnd, route.poles.poles[span.fromPole + 1].height) + " +" +
                shown(quantities::groundRise, from.groundRise) + " +" +
                shown(quantities::largestVerticalSag, span.largestVerticalSag) + " +" +
                shown(quantities::clearance, span.clearance) + " +" + shown(quantities::requiredClearance, 6) + " +" +
                (*span.passes ? "проходит" : "не проходит");
            EXPECT_TRUE(std::regex_search(text, std::regex(row))) << row;
        }
    }

    // Unreadable, or not a pole list: the route's message, exit status 1, no file.
    out.write("not-a-list.csv", "a;b\n1;2\n");
    for (const fs::path& bad : {out.path() / "missing.csv", out.path() / "not-a-list.csv"}) {
        const CliRun routeRun = runCli({"route", bad.string()}, kShipped);
        ASSERT_EQ(routeRun.status, 1);
        const fs::path refused = out.path() / "refused.pdf";
        const CliRun refusedRun = report({"--pdf", refused.string(), "--poles", bad.string()});
        EXPECT_EQ(refusedRun.status, 1) << bad;
        EXPECT_EQ(refusedRun.err, routeRun.err) << bad;
        EXPECT_FALSE(fs::exists(refused)) << bad;
    }
}

// No display, whatever the environment names; the fonts travel in the PDF;
// the calculation and the other subcommands never load Qt.
TEST(ReportCli, NeedsNoDisplayEmbedsItsFontsAndLeavesQtToItself) {
    const CliRun made = runScript(
        "unset DISPLAY WAYLAND_DISPLAY; export QT_QPA_PLATFORM=xcb; \"$CLI\" report --pdf "
        "\"$SCRATCH/r.pdf\" && pdffonts \"$SCRATCH/r.pdf\"",
        kShipped);
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err, "");
    const std::vector<std::string> fonts = linesOf(made.out);
    ASSERT_GT(fonts.size(), 2U) << made.out;
    for (std::size_t i = 2; i < fonts.size(); ++i) {
        EXPECT_NE(fonts[i].find("DejaVuSans"), std::string::npos) << fonts[i];
        // The columns emb, sub and uni: embedded.
        EXPECT_TRUE(std::regex_search(fonts[i], std::regex(R"( yes +(yes|no) +(yes|no) +\d+ +\d+$)"))) << fonts[i];
    }
    const CliRun linked = runScript("readelf -d \"$CLI\"");
    ASSERT_EQ(linked.status, 0) << linked.err;
    EXPECT_EQ(linked.out.find("libQt"), std::string::npos);
}

// The module is code: it is taken from beside the program, never from the
// working directory.
TEST(ReportCli, TheModuleIsLookedForBesideTheProgramOnly) {
    const CliRun made = runScript(
        "mkdir \"$SCRATCH/bin\" && cp \"$CLI\" \"$SCRATCH/bin/\" && cd " + quoted(CABLESEL_REPORT_MODULE_DIR) +
        " && \"$SCRATCH/bin/cablesel-cli\" report --catalogue-dir " + quoted(kShipped.string()) +
        " --pdf \"$SCRATCH/r.pdf\"; echo \"status $?\"; ls "
        "\"$SCRATCH\"");
    EXPECT_NE(made.err.find("Модуль отчёта не найден: нет файла " CABLESEL_REPORT_MODULE_FILE " в папках "),
              std::string::npos)
        << made.err;
    EXPECT_NE(made.out.find("status 1\n"), std::string::npos) << made.out;
    EXPECT_EQ(made.out.find("r.pdf"), std::string::npos);
}

}  // namespace
