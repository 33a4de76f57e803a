// jpeg_seeds OUTPUT_DIR PICTURE.jpg...
// Writes each picture again in every kind of stream the decoder takes (progressive,
// arithmetic-coded, greyscale, CMYK, YCCK, subsampled with restart markers), so that fuzzing
// starts from all of them and not from baseline streams alone.
#include "JpegEncoder.h"
#include "images/TJPEGImage.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {
using Colour = JpegEncoding::Colour;

// Each name becomes the suffix of an output file, so two rows with the same name would overwrite
// each other's seed. Fields a row leaves out keep the defaults of JpegEncoding.
const struct {
    const char *name;
    JpegEncoding encoding;
} kVariants[] = {
    {"progressive", {.progressive = true}},
    {"arithmetic", {.arithmetic = true}},
    {"progressive-arithmetic", {.progressive = true, .arithmetic = true}},
    {"grey", {.colour = Colour::Grey}},
    {"cmyk", {.colour = Colour::AdobeCmyk}},
    {"ycck-progressive", {.colour = Colour::Ycck, .progressive = true}},
    {"subsampled-restarts", {.subsampledChroma = true, .restartRows = 2}},
};

// A file that cannot be opened gives an empty array, just as an empty file does; the caller cannot
// tell the two apart.
QByteArray readFile(const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR PICTURE.jpg...\n", argv[0]);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const QByteArray stream = readFile(argv[i]);
        // Decoded once per input: all variants are encoded from these same pixels.
        TJPEGImage picture;
        try {
            picture.LoadFromBytes(
                {reinterpret_cast<const std::byte *>(stream.data()), std::size_t(stream.size())});
        } catch (const EJPEGError &error) {
            std::fprintf(stderr, "%s: %s\n", argv[i], error.what());
            return 1;
        }
        // Drops the directory and the last suffix: a/cat.big.jpg gives cat.big-grey.jpg among
        // others. Inputs that share a base name overwrite each other's seeds.
        const QString base = QFileInfo(QString::fromLocal8Bit(argv[i])).completeBaseName();
        for (const auto &variant : kVariants) {
            QFile seed(output + QLatin1Char('/') + base + QLatin1Char('-') +
                       QLatin1String(variant.name) + QLatin1String(".jpg"));
            // Opening truncates an existing seed but does not create OUTPUT_DIR, which must
            // already be there. A failure ends the run and leaves the seeds written so far.
            if (!seed.open(QIODevice::WriteOnly) ||
                seed.write(encodeJpeg(picture.Image(), variant.encoding)) < 0) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(seed.fileName()));
                return 1;
            }
        }
    }
    return 0;
}
