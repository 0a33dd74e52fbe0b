/*
 * Maps an errno code to a short Russian reason.
 */
#include "design/FileProblem.h"

#include <cerrno>

namespace cablesel {

// Takes the code as an argument and does not read errno, so the caller must save it before another
// call can overwrite it.
std::string fileProblemText(int code) {
    switch (code) {
        case ENOENT: return "нет такого файла или папки";
        case ENOTDIR: return "часть пути не является папкой";
        case EISDIR: return "это папка, а не файл";
        case EACCES:
        case EPERM: return "нет прав доступа";
        case EROFS: return "файловая система доступна только для чтения";
        case ENOSPC: return "нет места на диске";
        case EDQUOT: return "превышена дисковая квота";
        case EFBIG: return "превышен допустимый размер файла";
        case ENAMETOOLONG: return "слишком длинное имя";
        case ELOOP: return "слишком много символических ссылок";
        case EIO: return "ошибка ввода-вывода";
        // The number stays in the text so that a code without its own wording can still be
        // identified.
        default: return "ошибка ввода-вывода " + std::to_string(code);
    }
}

}  // namespace cablesel
