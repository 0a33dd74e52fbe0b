#pragma once

#include <string>

namespace cablesel {

// Why a file operation failed, in Russian, from its errno code: the reason
// after the colon of "Не удалось сохранить файл "…": нет места на диске".
std::string fileProblemText(int code);

}  // namespace cablesel
