#pragma once

#include <stdexcept>
#include <string>

#include <QByteArrayView>
#include <QImage>

namespace cablesel::ui {

// A JPEG that libjpeg refuses: what() names the reason in libjpeg's words.
class JpegError : public std::runtime_error {
public:
    explicit JpegError(const std::string& message) : std::runtime_error(message) {}
};

// Decodes JPEG bytes held in memory into an RGB888 image. Throws JpegError for
// bytes that are not a complete, intact JPEG (truncated data included).
QImage decodeJpeg(QByteArrayView bytes);

}  // namespace cablesel::ui
