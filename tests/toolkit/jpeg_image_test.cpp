#include "TJPEGImage.h"

#include <QByteArray>
#include <QFile>
#include <QTest>

namespace {
// The picture the window carries, read from its source file.
QByteArray storedPicture()
{
    QFile file(QStringLiteral(TIRVEL_RESOURCES_DIR "/picture.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return file.readAll();
}

std::span<const std::byte> view(const QByteArray &data)
{
    return {reinterpret_cast<const std::byte *>(data.constData()), std::size_t(data.size())};
}

// Offset of the first byte of entropy-coded data: just past the start-of-scan header.
qsizetype scanDataStart(const QByteArray &jpeg)
{
    const qsizetype sos = jpeg.indexOf("\xFF\xDA");
    const int length = (uchar(jpeg[sos + 2]) << 8) | uchar(jpeg[sos + 3]);
    return sos + 2 + length;
}
} // namespace

// The picture decoder: the stored picture decodes exactly, and a damaged stream is an error,
// never a crash, an exit or a half-grey picture.
class JpegImageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodesStoredPicture()
    {
        TJPEGImage picture;
        picture.LoadFromBytes(view(storedPicture()));
        QCOMPARE(picture.Width(), 213);
        QCOMPARE(picture.Height(), 198);
        QCOMPARE(picture.Image().format(), QImage::Format_RGB888);
        // A white ground: the corners are (nearly) white.
        const QColor corner = picture.Image().pixelColor(0, 0);
        QVERIFY(corner.red() > 240 && corner.green() > 240 && corner.blue() > 240);
    }

    void rejectsDamagedStreams_data()
    {
        const QByteArray good = storedPicture();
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
        QByteArray zeroWidth = good;
        const qsizetype sof = zeroWidth.indexOf("\xFF\xC0");
        zeroWidth[sof + 7] = 0;
        zeroWidth[sof + 8] = 0;
        QTest::newRow("zero width") << zeroWidth << "Empty JPEG image";
    }

    void rejectsDamagedStreams()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QString, reason);
        TJPEGImage picture;
        try {
            picture.LoadFromBytes(view(stream));
            QFAIL("a damaged stream decoded without an error");
        } catch (const EJPEGError &error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(reason), error.what());
        }
        QVERIFY(picture.Empty());
    }

    void failureKeepsThePreviousPicture()
    {
        TJPEGImage picture;
        picture.LoadFromBytes(view(storedPicture()));
        QVERIFY_THROWS_EXCEPTION(EJPEGError, picture.LoadFromBytes(view(QByteArray("\xFF\xD8"))));
        QCOMPARE(picture.Width(), 213);
    }
};

QTEST_APPLESS_MAIN(JpegImageTest)
#include "jpeg_image_test.moc"
