#include "JpegEncoder.h"
#include "TestFiles.h"
#include "images/TJPEGImage.h"
#include "platform/AddressSanitizer.h"

#include <QByteArray>
#include <QFile>
#include <QTest>

#include <sys/resource.h>

#include <cstdlib>

namespace {
using Colour = JpegEncoding::Colour;

QImage decodedStoredPicture()
{
    TJPEGImage picture;
    picture.LoadFromBytes(bytesOf(resourceFile(QStringLiteral("picture.jpg"))));
    return picture.Image();
}

QString decodingError(const QByteArray &stream)
{
    TJPEGImage picture;
    try {
        picture.LoadFromBytes(bytesOf(stream));
    } catch (const EJPEGError &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

// Offset of the segment after the marker `code`, found by walking the segments from the start.
qsizetype segmentAfter(const QByteArray &jpeg, bool (*matches)(uchar code))
{
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF) {
        const uchar code = uchar(jpeg[at + 1]);
        if (matches(code))
            return at;
        at += 2 + ((uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]));
    }
    qFatal("marker not found");
}

bool isStartOfFrame(uchar code)
{
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

bool isStartOfScan(uchar code)
{
    return code == 0xDA;
}

// Offset of the first byte of entropy-coded data: just past the first start-of-scan header.
qsizetype scanDataStart(const QByteArray &jpeg)
{
    const qsizetype sos = segmentAfter(jpeg, isStartOfScan);
    return sos + 2 + ((uchar(jpeg[sos + 2]) << 8) | uchar(jpeg[sos + 3]));
}

// The same stream, declaring another size in its frame header.
QByteArray declaringSize(QByteArray jpeg, int width, int height)
{
    const qsizetype sof = segmentAfter(jpeg, isStartOfFrame);
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width);
    return jpeg;
}

QByteArray encodedStoredPicture(const JpegEncoding &encoding)
{
    return encodeJpeg(decodedStoredPicture(), encoding);
}

// Mean and largest difference of any channel between two pictures of the same size.
struct Difference {
    double mean = 0;
    int largest = 0;
};

Difference difference(const QImage &a, const QImage &b)
{
    Difference d;
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int delta : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
                sum += std::abs(delta);
                d.largest = std::max(d.largest, std::abs(delta));
            }
        }
    }
    d.mean = double(sum) / (3.0 * a.width() * a.height());
    return d;
}

// Holds the process's address space to what it uses now and a little more, for as long as it
// lives, so that large allocations fail as they would on a machine short of memory.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(rlim_t headroom)
    {
        getrlimit(RLIMIT_AS, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = addressSpaceInUse() + headroom;
        setrlimit(RLIMIT_AS, &limited);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }

private:
    static rlim_t addressSpaceInUse()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            qFatal("cannot read /proc/self/status");
        const QByteArray text = status.readAll();
        const qsizetype at = text.indexOf("VmSize:");
        return rlim_t(text.mid(at + 7, text.indexOf('\n', at) - at - 7)
                          .trimmed()
                          .split(' ')[0]
                          .toULongLong()) *
               1024;
    }

    rlimit saved_{};
};

// The RGB32 format's fourth byte must be 0xff, or blends that copy it go wrong; pixel() would hide
// it, so the stored words are read.
bool fourthBytesAreFull(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return false;
    }
    return true;
}
} // namespace

Q_DECLARE_METATYPE(JpegEncoding)

// The picture decoder: the stored picture and every kind of stream decode to the right picture;
// a damaged stream, or one larger than the decoder takes, is an error naming the reason, never a
// crash, an exit or a half-grey picture.
class JpegImageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodesStoredPicture()
    {
        TJPEGImage picture;
        picture.LoadFromBytes(bytesOf(resourceFile(QStringLiteral("picture.jpg"))));
        QCOMPARE(picture.Width(), 213);
        QCOMPARE(picture.Height(), 198);
        QCOMPARE(picture.Image().format(), QImage::Format_RGB32);
        QVERIFY(fourthBytesAreFull(picture.Image()));
        // A white ground: the corners are (nearly) white.
        const QColor corner = picture.Image().pixelColor(0, 0);
        QVERIFY(corner.red() > 240 && corner.green() > 240 && corner.blue() > 240);
    }

    // At quality 100 the stored picture comes back within a few levels: a third of a level on
    // average, and a few at the worst pixel. Subsampled colour blurs the sharp edges.
    void decodesEveryKindOfStream_data()
    {
        QTest::addColumn<JpegEncoding>("encoding");
        QTest::addColumn<int>("largestError");
        QTest::newRow("baseline") << JpegEncoding{} << 8;
        QTest::newRow("baseline, chroma 2 x 2, restart markers")
            << JpegEncoding{.subsampledChroma = true, .restartRows = 1} << 48;
        QTest::newRow("progressive") << JpegEncoding{.progressive = true} << 8;
        QTest::newRow("arithmetic-coded") << JpegEncoding{.arithmetic = true} << 8;
        QTest::newRow("progressive, arithmetic-coded")
            << JpegEncoding{.progressive = true, .arithmetic = true} << 8;
        QTest::newRow("greyscale") << JpegEncoding{.colour = Colour::Grey} << 8;
        QTest::newRow("greyscale, progressive")
            << JpegEncoding{.colour = Colour::Grey, .progressive = true} << 8;
        QTest::newRow("CMYK, Adobe's inverted") << JpegEncoding{.colour = Colour::AdobeCmyk} << 8;
        QTest::newRow("CMYK, plain ink") << JpegEncoding{.colour = Colour::PlainCmyk} << 8;
        QTest::newRow("YCCK, progressive")
            << JpegEncoding{.colour = Colour::Ycck, .progressive = true} << 8;
    }

    void decodesEveryKindOfStream()
    {
        QFETCH(JpegEncoding, encoding);
        QFETCH(int, largestError);
        const QImage source = decodedStoredPicture();
        TJPEGImage picture;
        picture.LoadFromBytes(bytesOf(encodeJpeg(source, encoding)));
        QCOMPARE(picture.Image().size(), source.size());
        QCOMPARE(picture.Image().format(), QImage::Format_RGB32);
        QVERIFY(fourthBytesAreFull(picture.Image()));
        const Difference d = difference(picture.Image(), expectedPicture(source, encoding.colour));
        QVERIFY2(d.mean <= 1.0, qPrintable(QString::number(d.mean)));
        QVERIFY2(d.largest <= largestError, qPrintable(QString::number(d.largest)));
    }

    void rejectsDamagedStreams_data()
    {
        const QByteArray good = resourceFile(QStringLiteral("picture.jpg"));
        const qsizetype scan = scanDataStart(good);
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QString>("reason");

        QTest::newRow("empty") << QByteArray() << "empty";
        QTest::newRow("not a JPEG") << QByteArray(512, 'x') << "Not a JPEG file";
        QTest::newRow("header only") << good.left(scan) << "Premature end";
        QTest::newRow("truncated to half") << good.left(good.size() / 2) << "Premature end";
        QByteArray overwritten = good;
        for (qsizetype i = scan + 100; i < scan + 1100; ++i)
            overwritten[i] = char(0x11 + (i * 37) % 0x60); // never 0xFF, so no marker
        QTest::newRow("scan data overwritten") << overwritten << "Corrupt JPEG data";
        QByteArray cut = good;
        cut.replace(scan + 200, 2, "\xFF\xD9");
        QTest::newRow("end marker mid-scan") << cut << "Corrupt JPEG data";
        QTest::newRow("zero width") << declaringSize(good, 0, 198) << "Empty JPEG image";

        for (const auto &[name, encoding] : {
                 std::pair{"progressive", JpegEncoding{.progressive = true}},
                 std::pair{"arithmetic-coded", JpegEncoding{.arithmetic = true}},
                 std::pair{"CMYK", JpegEncoding{.colour = Colour::AdobeCmyk}},
                 std::pair{"greyscale", JpegEncoding{.colour = Colour::Grey}},
             }) {
            const QByteArray stream = encodedStoredPicture(encoding);
            QTest::addRow("%s, truncated to half", name)
                << stream.left(stream.size() / 2) << "Premature end";
            QByteArray damaged = stream;
            const qsizetype at = scanDataStart(stream);
            for (qsizetype i = at + 50; i < at + 450; ++i)
                damaged[i] = char(0x11 + (i * 37) % 0x60);
            QTest::addRow("%s, scan data overwritten", name) << damaged << "Corrupt JPEG data";
        }
    }

    void rejectsDamagedStreams()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QString, reason);
        TJPEGImage picture;
        try {
            picture.LoadFromBytes(bytesOf(stream));
            QFAIL("a damaged stream decoded without an error");
        } catch (const EJPEGError &error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(reason), error.what());
        }
        QVERIFY(picture.Empty());
    }

    // Each is refused on its header alone: decoding any further would have failed on the
    // missing scan data instead.
    void refusesPicturesTooLarge_data()
    {
        const QByteArray baseline = resourceFile(QStringLiteral("picture.jpg"));
        const QByteArray progressive = encodedStoredPicture({.progressive = true});
        QTest::addColumn<QByteArray>("stream");
        QTest::newRow("16 385 wide") << declaringSize(baseline, 16385, 1);
        QTest::newRow("16 385 high") << declaringSize(baseline, 1, 16385);
        QTest::newRow("8 193 x 8 193, a little over 64 Mpx") << declaringSize(baseline, 8193, 8193);
        QTest::newRow("65 496 x 65 496") << declaringSize(baseline, 65496, 65496);
        QTest::newRow("65 500 x 65 500, progressive") << declaringSize(progressive, 65500, 65500);
    }

    void refusesPicturesTooLarge()
    {
        QFETCH(QByteArray, stream);
        const QString error = decodingError(stream);
        QVERIFY2(error.contains(QLatin1String("is too large (at most 16384 on a side and "
                                              "67108864 in all)")),
                 qPrintable(error));
    }

    void decodesPicturesAtTheLimit_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("16 384 wide") << QSize(16384, 2);
        QTest::newRow("16 384 high") << QSize(2, 16384);
    }

    void decodesPicturesAtTheLimit()
    {
        QFETCH(QSize, size);
        QImage source(size, QImage::Format_RGB888);
        source.fill(QColor(30, 160, 90));
        TJPEGImage picture;
        picture.LoadFromBytes(bytesOf(encodeJpeg(source)));
        QCOMPARE(picture.Image().size(), size);
        QVERIFY(difference(picture.Image(), source).largest <= 2);
    }

    void refusesStreamsOfTooManyScans()
    {
        // A greyscale stream of 505 scans, which libjpeg itself would decode.
        const QByteArray stream =
            encodedStoredPicture({.colour = Colour::Grey, .scanPerCoefficientBit = true});
        const QString error = decodingError(stream);
        QVERIFY2(error.contains(QLatin1String("more than 500 scans")), qPrintable(error));
    }

    void failedAllocationIsAnError_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QString>("reason");
        // Here the decoder's own picture cannot be had; for a progressive stream libjpeg's
        // buffers of the whole picture fail first.
        QTest::newRow("the picture")
            << declaringSize(resourceFile(QStringLiteral("picture.jpg")), 16384, 4096)
            << "not enough memory for a picture of 16384 x 4096 pixels";
        QTest::newRow("libjpeg's buffers")
            << declaringSize(encodedStoredPicture({.progressive = true}), 16384, 4096)
            << "Insufficient memory";
    }

    void failedAllocationIsAnError()
    {
#ifdef TIRVEL_ADDRESS_SANITIZER
        QSKIP("the address sanitizer needs far more address space than any such limit allows");
#endif
        QFETCH(QByteArray, stream);
        QFETCH(QString, reason);
        QString error;
        {
            const AddressSpaceLimit limit(64 << 20);
            error = decodingError(stream);
        }
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    void failureKeepsThePreviousPicture()
    {
        TJPEGImage picture;
        picture.LoadFromBytes(bytesOf(resourceFile(QStringLiteral("picture.jpg"))));
        QVERIFY_THROWS_EXCEPTION(EJPEGError,
                                 picture.LoadFromBytes(bytesOf(QByteArray("\xFF\xD8"))));
        QCOMPARE(picture.Width(), 213);
    }
};

QTEST_APPLESS_MAIN(JpegImageTest)
#include "jpeg_image_test.moc"
