#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace cablesel {

// How messages name a kind of file: "Список опор" and "списку опор" ("Нет
// доступа к списку опор …"); the name is masculine ("не найден").
struct TextFileKind {
    std::string_view nominative;
    std::string_view dative;
    std::string_view accusative;  // "Не удалось прочитать список опор …"
};

// The bytes of a regular file of at most maxBytes, read whole without
// waiting on a FIFO or a device. Raises EngineError naming the file.
std::string readTextFile(const std::filesystem::path& file, std::size_t maxBytes, const TextFileKind& kind);

}  // namespace cablesel
