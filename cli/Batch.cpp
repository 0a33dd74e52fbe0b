#include "cli/Batch.h"

#include <algorithm>
#include <vector>

#include "cli/JsonReport.h"
#include "cli/Outcome.h"

namespace cablesel::cli {
namespace {

constexpr size_t kBatchFields = 8;

nlohmann::ordered_json malformedLine(long lineNumber, size_t fields) {
    nlohmann::ordered_json json;
    json["ok"] = false;
    json["error"] = "Строка " + std::to_string(lineNumber) + ": нужно 8 полей, разделённых табуляцией, а их " +
                    std::to_string(fields);
    return json;
}

}  // namespace

std::optional<InputTexts> batchRequest(std::string_view line) {
    std::vector<std::string> fields;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        fields.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    if (fields.size() != kBatchFields) return std::nullopt;
    InputTexts texts;
    texts.span = fields[0];
    texts.sagPercent = fields[1];
    texts.windRegion = fields[2];
    texts.icingRegion = fields[3];
    texts.cableType = fields[4];
    texts.fibreCount = fields[5];
    texts.terrain = fields[6];
    texts.suspensionHeight = fields[7];
    return texts;
}

bool runBatch(std::istream& in, std::ostream& out, const CalculationOptions& options) {
    std::string line;
    for (long lineNumber = 1; std::getline(in, line); ++lineNumber) {
        if (!line.empty() && line.back() == '\r') line.pop_back();  // CR LF line ends
        const std::optional<InputTexts> texts = batchRequest(line);
        const nlohmann::ordered_json json =
            texts ? outcomeJson(calculate(*texts, options), options.decimalSeparator)
                  : malformedLine(lineNumber, static_cast<size_t>(std::count(line.begin(), line.end(), '\t')) + 1);
        out << jsonLine(json) << '\n';
    }
    out.flush();
    return !in.bad();
}

}  // namespace cablesel::cli
