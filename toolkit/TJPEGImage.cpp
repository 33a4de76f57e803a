#include "TJPEGImage.h"

#include <csetjmp>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

namespace {
// libjpeg reports fatal errors through error_exit, which must not return; the only way back
// into C++ is a longjmp to the decoder's frame.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    int warnings;
};

extern "C" void onErrorExit(j_common_ptr info)
{
    auto *manager = reinterpret_cast<ErrorManager *>(info->err);
    info->err->format_message(info, manager->message);
    std::longjmp(manager->jump, 1);
}

extern "C" void onEmitMessage(j_common_ptr info, int level)
{
    // Negative levels are warnings: corrupt or missing scan data among them.
    auto *manager = reinterpret_cast<ErrorManager *>(info->err);
    if (level < 0 && manager->warnings++ == 0)
        info->err->format_message(info, manager->message);
}

// Everything that lives across the setjmp sits in the caller's frame, so nothing this function
// changes after it is lost when libjpeg jumps back.
bool decode(jpeg_decompress_struct &info, ErrorManager &errors, std::span<const std::byte> stream,
            QImage &out)
{
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onErrorExit;
    errors.base.emit_message = onEmitMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(stream.data()),
                 static_cast<unsigned long>(stream.size()));
    jpeg_read_header(&info, TRUE);
    // Straight into the window's own pixel layout (0xffRRGGBB words, libjpeg-turbo filling the
    // fourth byte with 0xff): drawn without conversion, which for packed RGB would also wake
    // Qt's painting threads at the first paint.
    info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_start_decompress(&info);
    out = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        // Row by row: QImage may pad its rows.
        JSAMPROW row = out.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return errors.warnings == 0;
}
} // namespace

void TJPEGImage::LoadFromBytes(std::span<const std::byte> stream)
{
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    QImage decoded;
    if (stream.empty())
        throw EJPEGError("JPEG error: empty stream");
    if (!decode(info, errors, stream, decoded))
        throw EJPEGError(std::string("JPEG error: ") + errors.message);
    image_ = decoded;
}
