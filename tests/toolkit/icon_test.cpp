/*
 * Decodes 32 x 32 icons of 16 colours and checks palette, mask and row order in the resulting
 * pixels. Broken variants must each fail with the exact message for their defect, so a refusal by
 * the wrong check is caught too.
 */
#include "TestFiles.h"
#include "images/IcoDecoder.h"

#include <QSet>
#include <QTest>

namespace {
// Held without alpha, so decoded pixels are masked with 0xffffff before the lookup.
const QList<QRgb> kStandardPalette = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                      0x008080, 0xc0c0c0, 0x808080, 0xff0000, 0x00ff00, 0xffff00,
                                      0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};

} // namespace

// The icon reader against the two icons the program carries.
class IconTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodesPaletteIconWithMask_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("window icon") << "form.ico";
        QTest::newRow("application icon") << "MAINICON.ico";
    }

    void decodesPaletteIconWithMask()
    {
        QFETCH(QString, file);
        const QByteArray ico = resourceFile(file);
        const QImage image = DecodeIcoImage(bytesOf(ico));
        QCOMPARE(image.size(), QSize(32, 32));
        int transparent = 0;
        QSet<QRgb> colours;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) == 0)
                    ++transparent;
                else
                    colours << (pixel & 0xffffff);
            }
        }
        // Both kinds must occur: ignoring the mask would leave no pixel transparent, and
        // misreading it could clear them all.
        QVERIFY(transparent > 0 && transparent < 32 * 32);
        for (QRgb colour : colours)
            QVERIFY2(kStandardPalette.contains(colour), qPrintable(QString::number(colour, 16)));
        QVERIFY(colours.size() >= 2);
    }

    // The first pixel of the top row sits in the last row of the bottom-up bitmap.
    void readsRowsBottomUp()
    {
        QByteArray ico = resourceFile(QStringLiteral("form.ico"));
        // 126: directory and entry, bitmap header, then 16 palette entries of 4 bytes.
        const int pixels = 22 + 40 + 16 * 4;
        // The colours fill 32 rows of 16 bytes, two pixels to a byte.
        const int maskStart = pixels + 512;
        // The high half of a byte is the left pixel, so 0xC0 puts 12 there and 0 in its neighbour.
        ico[pixels + 31 * 16] = char(0xC0);    // top-left pixel: colour 12, bright blue
        // Mask rows take 4 bytes, one bit per pixel, and a cleared bit means opaque; the highest
        // bit is the leftmost pixel.
        ico[maskStart + 31 * 4] &= char(0x7F); // and opaque
        QCOMPARE(DecodeIcoImage(bytesOf(ico)).pixel(0, 0), qRgb(0, 0, 255));
    }

    void rejectsBrokenFiles_data()
    {
        const QByteArray good = resourceFile(QStringLiteral("MAINICON.ico"));
        // Replaces bytes one for one in a fresh copy, so the length and the other offsets stay as
        // they were.
        const auto patched = [&](int at, QByteArray bytes) {
            QByteArray ico = good;
            ico.replace(at, bytes.size(), bytes);
            return ico;
        };
        const int header = 22; // the bitmap header, after the directory and its one entry
        QTest::addColumn<QByteArray>("ico");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << QByteArray() << "icon is truncated";
        QTest::newRow("truncated") << good.left(300) << "icon is truncated";
        QTest::newRow("one byte short") << good.chopped(1) << "icon is truncated";
        // 766 bytes is the full length of such an icon (22 + 40 + 64 + 512 + 128), so the refusal
        // cannot be about length.
        QTest::newRow("not an icon") << QByteArray(766, 'x') << "not an icon file";
        QTest::newRow("unsupported depth")
            << patched(header + 14, QByteArray("\x18", 1)) << "unsupported icon format";
        // 01 01 00 00 is 257, low byte first; the explicit length keeps the zero bytes in the
        // array.
        QTest::newRow("257 pixels wide")
            << patched(header + 4, QByteArray("\x01\x01\0\0", 4)) << "unsupported icon format";
        QTest::newRow("bitmap header past the end")
            << patched(18, QByteArray("\xff\xff\xff\xff", 4)) << "icon is truncated";
        // The palette begins where the header's declared size ends, here far beyond the file.
        QTest::newRow("palette past the end")
            << patched(header, QByteArray("\xff\xff\xff\x7f", 4)) << "icon is truncated";
        // Declares two colours, so a pixel of index 2 or more has no palette entry.
        QTest::newRow("colour beyond a short palette")
            << patched(header + 32, QByteArray("\x02\0\0\0", 4))
            << "icon colour index out of range";
    }

    void rejectsBrokenFiles()
    {
        QFETCH(QByteArray, ico);
        QFETCH(QString, reason);
        try {
            DecodeIcoImage(bytesOf(ico));
            QFAIL("a broken icon decoded without an error");
        } catch (const EIconError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), reason);
        }
    }
};

QTEST_APPLESS_MAIN(IconTest)
#include "icon_test.moc"
