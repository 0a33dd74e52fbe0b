#pragma once

#include <string>

#include "engine/BoundedFile.h"

namespace cablesel {

// How the design library refuses a file it reads, as a DesignFileError that
// names the file by the noun given ("файл", "каталог") and its bare name:
// "Не удалось открыть файл "<name>": <reason>", "Не удалось прочитать …".
// A file above the reader's limit is refused with the reason given.
BoundedFile::Refusal fileReadRefusal(const std::string& noun, const std::string& name, std::string tooLargeReason = {});

}  // namespace cablesel
