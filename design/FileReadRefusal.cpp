/*
 * Builds the callback through which BoundedFile reports a fault, turning each fault into a thrown
 * DesignFileError whose text names the file.
 */
#include "design/FileReadRefusal.h"

#include <utility>

#include "design/DesignFileError.h"
#include "design/FileProblem.h"

namespace cablesel {

BoundedFile::Refusal fileReadRefusal(const std::string& noun, const std::string& name, std::string tooLargeReason) {
    // Both texts are captured by value, since BoundedFile keeps the callback and may call it on a
    // later read.
    return [file = noun + " \"" + name + "\"", tooLarge = std::move(tooLargeReason)](FileFault fault, int code) {
        switch (fault) {
            case FileFault::cannotRead:
                throw DesignFileError("Не удалось прочитать " + file + ": " + fileProblemText(code));
            case FileFault::notRegular: throw DesignFileError("Не удалось открыть " + file + ": это не обычный файл");
            case FileFault::tooLarge: throw DesignFileError("Не удалось открыть " + file + ": " + tooLarge);
            case FileFault::cannotOpen:
            case FileFault::directory: break;
        }
        // Reached only by the two faults whose code is an errno explaining the failed opening.
        throw DesignFileError("Не удалось открыть " + file + ": " + fileProblemText(code));
    };
}

}  // namespace cablesel
