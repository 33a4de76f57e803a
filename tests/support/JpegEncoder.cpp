/*
 * Encodes a QImage in memory with libjpeg. encodeJpeg() sets the colour space first, then quality,
 * sampling, entropy coding and scans, and last feeds the picture in row by row through fillRow().
 * lumaOf() serves both fillRow() and expectedPicture(), so the grey a test expects is the grey
 * that was put into the stream.
 */
#include "JpegEncoder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace {
// libjpeg requires that error_exit does not return to it; qFatal ends the process, so there is no
// half-built state to clean up.
extern "C" void abortOnError(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX];
    info->err->format_message(info, message);
    qFatal("encoding a test JPEG failed: %s", message);
}

using Colour = JpegEncoding::Colour;

bool isCmyk(Colour colour)
{
    return colour == Colour::AdobeCmyk || colour == Colour::PlainCmyk || colour == Colour::Ycck;
}

// One row of samples in the stream's input colour space. For CMYK, the inverted form of an RGB
// pixel is exact: R = c' * k' / 255 with k' = max(R, G, B) and c' = R * 255 / k'.
void fillRow(const QImage &picture, int y, Colour colour, std::vector<JSAMPLE> &row)
{
    row.clear();
    for (int x = 0; x < picture.width(); ++x) {
        const QRgb pixel = picture.pixel(x, y);
        const int rgb[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
        if (colour == Colour::Grey) {
            row.push_back(JSAMPLE(lumaOf(pixel)));
        } else if (isCmyk(colour)) {
            // For the pixel (200, 100, 50), k is 200 and the inverted inks come out as 255, 128
            // and 64. Decoding gives 128 * 200 / 255 = 100 and 64 * 200 / 255 = 50 again. Plain
            // CMYK stores the complements 0, 127, 191 and 55. Black has k = 0, which would divide
            // by zero, so its inks are set to 0.
            const int k = std::max({rgb[0], rgb[1], rgb[2]});
            const bool inverted = colour != Colour::PlainCmyk;
            for (int c : rgb) {
                const int stored = k == 0 ? 0 : (c * 255 + k / 2) / k;
                row.push_back(JSAMPLE(inverted ? stored : 255 - stored));
            }
            row.push_back(JSAMPLE(inverted ? k : 255 - k));
        } else {
            row.insert(row.end(), rgb, rgb + 3);
        }
    }
}

// One scan carries the DC coefficients of all components and has to come before any AC scan. Then
// each component gets 63 coefficients times 8 bits, or 504 scans: 505 in all for one component,
// 1513 for three. Progressive AC scans may hold one component only.
std::vector<jpeg_scan_info> scanPerCoefficientBit(int components)
{
    std::vector<jpeg_scan_info> scans;
    jpeg_scan_info dc{};
    dc.comps_in_scan = components;
    for (int c = 0; c < components; ++c)
        dc.component_index[c] = c;
    scans.push_back(dc);
    for (int c = 0; c < components; ++c) {
        for (int k = 1; k < DCTSIZE2; ++k) {
            for (int bit = 7; bit >= 0; --bit) {
                jpeg_scan_info ac{};
                ac.comps_in_scan = 1;
                ac.component_index[0] = c;
                ac.Ss = ac.Se = k;
                // Ah is the bit position reached by the scan before and Al the one this scan
                // reaches. A first scan has Ah = 0 and sends the value down to bit 7; the next has
                // Ah = 7 and Al = 6 and adds a single bit, and so on to bit 0.
                ac.Ah = bit == 7 ? 0 : bit + 1;
                ac.Al = bit;
                scans.push_back(ac);
            }
        }
    }
    return scans;
}

void setColourSpace(jpeg_compress_struct &info, Colour colour)
{
    // jpeg_set_defaults() derives its settings from in_color_space, so the input space is assigned
    // before each call.
    switch (colour) {
    case Colour::YCbCr:
        info.in_color_space = JCS_RGB;
        info.input_components = 3;
        jpeg_set_defaults(&info);
        break;
    case Colour::Grey:
        info.in_color_space = JCS_GRAYSCALE;
        info.input_components = 1;
        jpeg_set_defaults(&info);
        break;
    case Colour::AdobeCmyk:
    case Colour::PlainCmyk:
    case Colour::Ycck:
        info.in_color_space = JCS_CMYK;
        info.input_components = 4;
        jpeg_set_defaults(&info);
        jpeg_set_colorspace(&info, colour == Colour::Ycck ? JCS_YCCK : JCS_CMYK);
        // Set after jpeg_set_colorspace(), which turns the marker on for both CMYK and YCCK.
        info.write_Adobe_marker = colour != Colour::PlainCmyk;
        break;
    }
}
} // namespace

int lumaOf(QRgb pixel)
{
    // The weights add up to 65536, so white stays 255, and 32768 rounds to the nearest level. Pure
    // red gives (255 * 19595 + 32768) >> 16 = 76.
    return (qRed(pixel) * 19595 + qGreen(pixel) * 38470 + qBlue(pixel) * 7471 + 32768) >> 16;
}

QImage expectedPicture(const QImage &picture, JpegEncoding::Colour colour)
{
    QImage expected = picture.convertToFormat(QImage::Format_RGB888);
    if (colour != Colour::Grey)
        return expected;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const int grey = lumaOf(expected.pixel(x, y));
            expected.setPixel(x, y, qRgb(grey, grey, grey));
        }
    }
    return expected;
}

QByteArray encodeJpeg(const QImage &picture, const JpegEncoding &encoding)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    errors.error_exit = abortOnError;
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);

    info.image_width = JDIMENSION(picture.width());
    info.image_height = JDIMENSION(picture.height());
    setColourSpace(info, encoding.colour);
    // Has to follow setColourSpace(), whose jpeg_set_defaults() call puts the quality back to
    // libjpeg's own default.
    jpeg_set_quality(&info, encoding.quality, TRUE);
    // libjpeg subsamples the chroma of YCbCr by default, so all factors are first set to 1.
    // Raising component 0 to 2 x 2 then leaves the others at half its resolution each way.
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    if (encoding.subsampledChroma)
        info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 2;
    info.arith_code = encoding.arithmetic;
    info.optimize_coding = !encoding.arithmetic;
    info.restart_in_rows = encoding.restartRows;
    // Declared outside the branch because info keeps a pointer into it until compression has
    // finished.
    std::vector<jpeg_scan_info> script;
    if (encoding.scanPerCoefficientBit) {
        script = scanPerCoefficientBit(info.num_components);
        info.scan_info = script.data();
        info.num_scans = int(script.size());
    } else if (encoding.progressive) {
        jpeg_simple_progression(&info);
    }

    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row;
    while (info.next_scanline < info.image_height) {
        fillRow(picture, int(info.next_scanline), encoding.colour, row);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // jpeg_mem_dest() allocates the buffer and leaves it to the caller; pointer and size are final
    // only after jpeg_finish_compress(). The bytes are copied before the buffer is freed.
    const QByteArray stream(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return stream;
}
