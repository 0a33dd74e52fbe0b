#include "cli/Batch.h"

#include <algorithm>
#include <vector>

#include "cli/JsonReport.h"
#include "cli/Outcome.h"

namespace cablesel::cli {
namespace {

constexpr size_t kBatchFields = 8;

nlohmann::ordered_json lineError(long lineNumber, const std::string& what) {
    nlohmann::ordered_json json = jsonObject();
    json["ok"] = false;
    json["error"] = "Строка " + std::to_string(lineNumber) + ": " + what;
    return json;
}

nlohmann::ordered_json malformedLine(long lineNumber, size_t fields) {
    return lineError(lineNumber, "нужно 8 полей, разделённых табуляцией, а их " + std::to_string(fields));
}

nlohmann::ordered_json tooLongLine(long lineNumber) {
    return lineError(lineNumber, "длиннее " + std::to_string(BatchInput::kMaxBatchLineBytes) + " байт, не прочитана");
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

void runBatch(BatchInput& in, OutputChannel& out, const CalculationOptions& options) {
    long lineNumber = 0;
    while (const std::optional<BatchInput::Line> line = in.next()) {
        ++lineNumber;
        nlohmann::ordered_json json;
        if (line->tooLong) {
            json = tooLongLine(lineNumber);
        } else if (const std::optional<InputTexts> texts = batchRequest(line->text)) {
            json = outcomeJson(calculate(*texts, options), options.decimalSeparator);
        } else {
            json = malformedLine(lineNumber,
                                 static_cast<size_t>(std::count(line->text.begin(), line->text.end(), '\t')) + 1);
        }
        out.write(jsonLine(json) + '\n');
    }
}

}  // namespace cablesel::cli
