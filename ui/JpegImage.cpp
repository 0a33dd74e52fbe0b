#include "ui/JpegImage.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr base;  // first, so libjpeg's pointer to it is a pointer to us
    std::jmp_buf failure;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void stopDecoding(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->failure, 1);
}

// libjpeg only warns about corrupt or truncated data and would show the damage
// as grey; a damaged picture is refused instead.
void stopAtWarning(j_common_ptr info, int level) {
    if (level < 0) stopDecoding(info);
}

// The two steps below run libjpeg under setjmp. Their frames hold nothing with
// a destructor, so the longjmp out of libjpeg skips no cleanup; the caller
// owns the image and destroys the decompressor.
bool startDecompressing(jpeg_decompress_struct* info, const unsigned char* bytes, unsigned long size) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    if (setjmp(errors->failure)) return false;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, bytes, size);
    jpeg_read_header(info, TRUE);
    info->out_color_space = JCS_RGB;
    jpeg_start_decompress(info);
    return true;
}

bool readRows(jpeg_decompress_struct* info, unsigned char* firstRow, qsizetype bytesPerLine) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    if (setjmp(errors->failure)) return false;
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = firstRow + bytesPerLine * info->output_scanline;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

// Releases libjpeg's memory on every way out, failures included.
struct DecompressorGuard {
    jpeg_decompress_struct* info;
    ~DecompressorGuard() { jpeg_destroy_decompress(info); }
};

[[noreturn]] void fail(const char* reason) {
    throw cablesel::ui::JpegError(std::string("JPEG picture cannot be decoded: ") + reason);
}

}  // namespace

namespace cablesel::ui {

QImage decodeJpeg(QByteArrayView bytes) {
    ErrorManager errors{};
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = stopDecoding;
    errors.base.emit_message = stopAtWarning;
    DecompressorGuard guard{&info};

    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (!startDecompressing(&info, data, static_cast<unsigned long>(bytes.size()))) fail(errors.message);

    QImage image(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
    if (image.isNull()) fail("not enough memory for the picture");
    if (!readRows(&info, image.bits(), image.bytesPerLine())) fail(errors.message);
    return image;
}

}  // namespace cablesel::ui
