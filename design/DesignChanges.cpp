#include "design/DesignChanges.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <functional>

#include "design/MessageText.h"
#include "engine/NumberText.h"

namespace cablesel {
namespace {

// Bit for bit: the stored numbers read back exactly, so any difference is
// a change (0 and -0 included).
bool same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// The shortest text that reads back as the same double, with the user's
// separator.
std::string rawText(double value, std::string_view decimalSeparator) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, error == std::errc{} ? end : buffer);
    if (const std::size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, decimalSeparator);
    return text;
}

// "<what>: было A, стало B", where A and B are shown by the rule given, and
// the raw numbers follow when the shown texts agree.
std::string changedNumber(std::string_view what, double before, double after, std::string_view separator,
                          const std::function<std::string(double, std::string_view)>& shown) {
    std::string beforeText = shown(before, separator);
    std::string afterText = shown(after, separator);
    if (beforeText == afterText) {
        beforeText += " (" + rawText(before, separator) + ")";
        afterText += " (" + rawText(after, separator) + ")";
    }
    return std::string(what) + ": было " + beforeText + ", стало " + afterText;
}

// Texts of the saved file are quoted as messages quote them.
std::string inQuotes(std::string_view text) { return "\"" + messageText(text) + "\""; }

}  // namespace

std::vector<std::string> designChanges(const DesignRecord& saved, const DesignResults& now,
                                       const CatalogueFingerprint& catalogueNow, std::string_view decimalSeparator) {
    std::vector<std::string> changes;
    const CatalogueFingerprint& before = saved.catalogue;
    if (before.fileName != catalogueNow.fileName) {
        changes.push_back("Каталог: был " + inQuotes(before.fileName) + " (SHA-256 " + before.sha256 + "), стал " +
                          inQuotes(catalogueNow.fileName) + " (SHA-256 " + catalogueNow.sha256 + ")");
    } else if (before.sha256 != catalogueNow.sha256) {
        changes.push_back("Каталог " + inQuotes(before.fileName) + " изменился: SHA-256 был " + before.sha256 +
                          ", стал " + catalogueNow.sha256);
    }
    for (ResultField field : kResultFields) {
        const std::size_t index = resultFieldIndex(field);
        if (!same(saved.results.values[index], now.values[index]))
            changes.push_back(changedNumber(resultFieldTitle(field), saved.results.values[index], now.values[index],
                                            decimalSeparator, formatCutValue));
    }
    if (!same(saved.results.rating, now.rating))
        changes.push_back(changedNumber("Номинальная растягивающая нагрузка кабеля, кН", saved.results.rating,
                                        now.rating, decimalSeparator, formatGeneral));
    if (saved.results.verdict != now.verdict)
        changes.push_back("Итог: было " + inQuotes(saved.results.verdict) + ", стало " + inQuotes(now.verdict));
    return changes;
}

}  // namespace cablesel
