#include "images/TJPEGImage.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

namespace {
// A stream may declare up to 65 535 pixels on a side in a few hundred bytes; decoding that would
// take gigabytes. What lies beyond these limits is refused before anything is allocated for it.
constexpr JDIMENSION kMaxSide = 16384;
constexpr std::uint64_t kMaxPixels = std::uint64_t(64) << 20;
// Each scan of a progressive stream is a pass over the whole picture, and a scan can be coded in
// a few bytes. Encoders write about ten.
constexpr int kMaxScans = 500;

// libjpeg reports fatal errors through error_exit, which must not return; the only way back
// into C++ is a longjmp to the decoder's frame. Our own refusals take the same way.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void refuse(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->jump, 1);
}

extern "C" void onErrorExit(j_common_ptr info)
{
    info->err->format_message(info, reinterpret_cast<ErrorManager *>(info->err)->message);
    refuse(info);
}

extern "C" void onEmitMessage(j_common_ptr info, int level)
{
    // Negative levels are warnings, corrupt or missing scan data among them. libjpeg would go on
    // and fill the rest with grey; a damaged picture is an error here, so stop at the first.
    if (level < 0)
        onErrorExit(info);
}

extern "C" void onProgress(j_common_ptr info)
{
    const auto *decoder = reinterpret_cast<j_decompress_ptr>(info);
    if (decoder->input_scan_number > kMaxScans) {
        std::snprintf(reinterpret_cast<ErrorManager *>(info->err)->message, JMSG_LENGTH_MAX,
                      "progressive stream of more than %d scans", kMaxScans);
        refuse(info);
    }
}

// Everything libjpeg or a jump back can touch lives in the caller's frame: a longjmp skips the
// destructors of whatever decode() itself would create after the setjmp.
struct Decoder {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    jpeg_progress_mgr progress{};
    QImage image;
};

// The window's own pixel layout, 0xffRRGGBB words, as libjpeg-turbo names it (it fills the fourth
// byte with 0xff): drawn without conversion, which for packed RGB would also wake Qt's painting
// threads at the first paint.
constexpr J_COLOR_SPACE kWindowPixels =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// Adobe's encoders store CMYK inverted (255 means no ink); others store the ink itself.
void cmykToRgb(const JSAMPLE *cmyk, QRgb *rgb, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4) {
        const int k = inverted ? cmyk[3] : 255 - cmyk[3];
        const auto ink = [&](int c) { return (inverted ? cmyk[c] : 255 - cmyk[c]) * k / 255; };
        rgb[x] = qRgb(ink(0), ink(1), ink(2));
    }
}

// Chooses the colour space libjpeg converts to, or refuses the stream.
J_COLOR_SPACE outputSpace(Decoder &d)
{
    switch (d.info.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_RGB:
    case JCS_YCbCr:
        return kWindowPixels;
    case JCS_CMYK:
    case JCS_YCCK:
        return JCS_CMYK; // libjpeg has no conversion from these to RGB; we do it
    default:
        std::snprintf(d.errors.message, JMSG_LENGTH_MAX, "unsupported colour space (%d components)",
                      d.info.num_components);
        refuse(reinterpret_cast<j_common_ptr>(&d.info));
    }
}

void checkSize(Decoder &d)
{
    const JDIMENSION width = d.info.image_width, height = d.info.image_height;
    if (width > kMaxSide || height > kMaxSide || std::uint64_t(width) * height > kMaxPixels) {
        std::snprintf(d.errors.message, JMSG_LENGTH_MAX,
                      "picture of %u x %u pixels is too large (at most %u on a side and %llu in "
                      "all)",
                      unsigned(width), unsigned(height), unsigned(kMaxSide),
                      static_cast<unsigned long long>(kMaxPixels));
        refuse(reinterpret_cast<j_common_ptr>(&d.info));
    }
}

void allocateImage(Decoder &d)
{
    d.image = QImage(int(d.info.output_width), int(d.info.output_height), QImage::Format_RGB32);
    if (d.image.isNull()) {
        std::snprintf(d.errors.message, JMSG_LENGTH_MAX,
                      "not enough memory for a picture of %u x %u pixels",
                      unsigned(d.info.output_width), unsigned(d.info.output_height));
        refuse(reinterpret_cast<j_common_ptr>(&d.info));
    }
}

void readRows(Decoder &d)
{
    jpeg_decompress_struct &info = d.info;
    if (info.out_color_space == kWindowPixels) {
        // Row by row, straight into the picture: QImage may pad its rows.
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = d.image.scanLine(int(info.output_scanline));
            jpeg_read_scanlines(&info, &row, 1);
        }
        return;
    }
    // From libjpeg's own pool, so that a jump back frees it with the rest.
    JSAMPARRAY cmyk = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * 4, 1);
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        jpeg_read_scanlines(&info, cmyk, 1);
        cmykToRgb(cmyk[0], reinterpret_cast<QRgb *>(d.image.scanLine(y)), info.output_width,
                  info.saw_Adobe_marker);
    }
}

bool decode(Decoder &d, std::span<const std::byte> stream)
{
    jpeg_decompress_struct &info = d.info;
    info.err = jpeg_std_error(&d.errors.base);
    d.errors.base.error_exit = onErrorExit;
    d.errors.base.emit_message = onEmitMessage;
    if (setjmp(d.errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    d.progress.progress_monitor = onProgress;
    info.progress = &d.progress;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(stream.data()),
                 static_cast<unsigned long>(stream.size()));
    jpeg_read_header(&info, TRUE);
    checkSize(d);
    info.out_color_space = outputSpace(d);
    jpeg_start_decompress(&info);
    allocateImage(d);
    readRows(d);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
} // namespace

void TJPEGImage::LoadFromBytes(std::span<const std::byte> stream)
{
    if (stream.empty())
        throw EJPEGError("JPEG error: empty stream");
    Decoder decoder;
    if (!decode(decoder, stream))
        throw EJPEGError(std::string("JPEG error: ") + decoder.errors.message);
    image_ = decoder.image;
}
