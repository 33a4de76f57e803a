#pragma once

// Writes JPEG streams of every kind the picture decoder has to handle, from a known picture, so
// that a test can compare what comes back with what went in. Any failure to encode is a fault of
// the test itself and aborts it.

#include <QByteArray>
#include <QImage>

struct JpegEncoding {
    enum class Colour {
        YCbCr,     // the usual colour stream
        Grey,      // one component: the picture's grey levels
        AdobeCmyk, // four components with Adobe's marker, stored inverted as Adobe's encoders do
        PlainCmyk, // four components without the marker, storing the ink itself
        Ycck,      // Adobe's CMYK with the colour part transformed like YCbCr
    };
    Colour colour = Colour::YCbCr;
    bool progressive = false;
    bool arithmetic = false;
    bool subsampledChroma = false; // 2 x 2, as cameras write
    int restartRows = 0;           // a restart marker every so many rows of blocks; 0 for none
    // A progressive stream with every AC coefficient sent in its own scans, one bit at a time:
    // far more scans than any encoder writes (505 for a greyscale picture).
    bool scanPerCoefficientBit = false;
    int quality = 100;
};

QByteArray encodeJpeg(const QImage &picture, const JpegEncoding &encoding = {});

// The grey level a greyscale stream stores for a pixel, the way libjpeg computes luminance.
int lumaOf(QRgb pixel);

// The picture as the decoder should give it back for the given colour: grey for a greyscale
// stream, unchanged otherwise.
QImage expectedPicture(const QImage &picture, JpegEncoding::Colour colour);
