/*
 * Answers a batch of requests line by line. runBatchFile opens the input and turns its failures
 * into exit statuses, while runBatch takes each line from BatchInput, has batchRequest split it,
 * passes the fields to the answer callback and writes one JSON line. A line that cannot be used
 * becomes an error object in the output and the batch goes on, except after a line without an end.
 * OutputError is not caught here and reaches the caller.
 */
#include "cli/Batch.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <vector>

#include "cli/JsonReport.h"
#include "cli/Options.h"

namespace cablesel::cli {
namespace {

// batchRequest reads the fields by index up to this count, and the text of malformedLine spells
// the number out, so the three change together.
constexpr size_t kBatchFields = 8;

nlohmann::ordered_json lineError(long lineNumber, const std::string& what) {
    return failureJson("Строка " + std::to_string(lineNumber) + ": " + what);
}

nlohmann::ordered_json malformedLine(long lineNumber, size_t fields) {
    return lineError(lineNumber, "нужно 8 полей, разделённых табуляцией, а их " + std::to_string(fields));
}

nlohmann::ordered_json tooLongLine(long lineNumber) {
    return lineError(lineNumber, "длиннее " + std::to_string(BatchInput::kMaxBatchLineBytes) + " байт, не прочитана");
}

nlohmann::ordered_json endlessLine(long lineNumber) {
    return lineError(lineNumber, "нет конца строки после " + std::to_string(BatchInput::kMaxSkippedLineMebibytes) +
                                     " МиБ, чтение прекращено");
}

// Closes the batch file, not standard input.
struct BatchDescriptor {
    // Starts as standard input, so the destructor closes nothing until a file has been opened.
    int number = STDIN_FILENO;
    ~BatchDescriptor() {
        if (number != STDIN_FILENO) ::close(number);
    }
};

}  // namespace

// Every tab separates, so empty fields are kept: "80", tab, tab, "3" gives three fields, the
// middle one empty. An empty line gives one field and is refused.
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

bool runBatch(BatchInput& in, OutputChannel& out, const BatchAnswer& answer) {
    long lineNumber = 0;
    while (const std::optional<BatchInput::Line> line = in.next()) {
        // Counts refused lines too, so the number in an error matches the line of the input.
        ++lineNumber;
        nlohmann::ordered_json json;
        // Tested before tooLong, because an endless line carries both flags and has to end the
        // batch.
        if (line->endless) {
            out.write(jsonLine(endlessLine(lineNumber)) + '\n');
            return false;
        }
        if (line->tooLong) {
            json = tooLongLine(lineNumber);
        } else if (const std::optional<InputTexts> texts = batchRequest(line->text)) {
            json = answer(*texts);
        } else {
            // One field more than tabs, as batchRequest counts them: 3 tabs are reported as 4
            // fields.
            json = malformedLine(lineNumber,
                                 static_cast<size_t>(std::count(line->text.begin(), line->text.end(), '\t')) + 1);
        }
        out.write(jsonLine(json) + '\n');
    }
    return true;
}

int runBatchFile(const std::string& name, OutputChannel& out, const BatchAnswer& answer) {
    const bool standardInput = name == "-";
    BatchDescriptor batch;
    if (!standardInput) {
        std::error_code ignored;
        int openError = 0;
        // Opening a directory for reading succeeds on POSIX systems and only the read fails, so it
        // is refused here. If the test itself fails it gives false, and open() reports the cause.
        if (std::filesystem::is_directory(name, ignored)) {
            openError = EISDIR;
        } else {
            batch.number = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
            if (batch.number < 0) openError = errno;
        }
        if (openError) {
            std::cerr << "Не удалось открыть файл запросов \"" << name << "\": " << std::strerror(openError) << '\n';
            return kExitBadUsage;
        }
    }
    // Holds just the descriptor number, so batch is declared earlier and closes it afterwards.
    BatchInput in(batch.number);
    try {
        if (!runBatch(in, out, answer)) return kExitFailedCalculation;
    } catch (const InputError& error) {
        if (standardInput)
            std::cerr << "Не удалось прочитать стандартный ввод: " << error.what() << '\n';
        else
            std::cerr << "Не удалось прочитать файл запросов \"" << name << "\": " << error.what() << '\n';
        return kExitBadUsage;
    }
    // Also reached when single requests failed; their errors are in the output lines.
    return kExitDone;
}

}  // namespace cablesel::cli
