/*
 * Decodes icon files from the program's resources, singly and as a set, and compares the pixels
 * and the chosen sizes with what Qt makes of the same bytes. Both sides are premultiplied before
 * their pixels are compared. The rejection rows include cut files and files with header fields
 * overwritten in place, and each must raise EIconError.
 */
#include "TestFiles.h"
#include "images/IcoDecoder.h"

#include <QTest>

#include <array>
#include <vector>

namespace {
// Colour values under full transparency carry no meaning; premultiplying makes them all zero.
QImage comparable(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Writes the value low byte first, the byte order of icon files: 4096 (0x1000) becomes 00 10 00
// 00. The four bytes must already exist at that offset, since they are overwritten in place.
void putU32(QByteArray &data, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        data[at + i] = char(value >> (8 * i) & 0xFF);
}

// 6 bytes of ICONDIR plus 16 for the entry, so it holds only for files with a single image placed
// straight after them.
constexpr qsizetype kDib = 22; // ICONDIR and the one entry come first
} // namespace

// The icon sizes the program carries, against an independent reader (Qt's own ico plugin, which
// the program itself never loads), and the 32-bit images against damaged files.
class IconSetTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodesLikeQt_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("side");
        QTest::newRow("window icon, 16 colours, 16 px") << "form-16.ico" << 16;
        QTest::newRow("window icon, 32-bit, 48 px") << "form-48.ico" << 48;
        QTest::newRow("window icon, 32-bit, 64 px") << "form-64.ico" << 64;
        QTest::newRow("application icon, 16 colours, 16 px") << "MAINICON-16.ico" << 16;
        QTest::newRow("application icon, 32-bit, 48 px") << "MAINICON-48.ico" << 48;
        QTest::newRow("application icon, 32-bit, 64 px") << "MAINICON-64.ico" << 64;
    }

    void decodesLikeQt()
    {
        QFETCH(QString, file);
        QFETCH(int, side);
        const QByteArray ico = resourceFile(file);
        const QIcon icon = DecodeIcoSet(std::array{bytesOf(ico)});
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(side, side)});
        const QImage ours = comparable(icon.pixmap(QSize(side, side), 1).toImage());
        // Naming the format selects the ico plugin; if that cannot be loaded, the image is null
        // and the comparison below fails.
        const QImage qts = comparable(QImage::fromData(ico, "ICO"));
        QCOMPARE(ours.size(), QSize(side, side));
        QCOMPARE(ours, qts);
    }

    // Every size is in the set, so it answers as an icon of Qt's own reading does: the same size
    // chosen, scaled down and never up, at either density.
    void choosesSizesLikeQt_data()
    {
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<qreal>("ratio");
        // 8 lies below the smallest size, 20 and 40 lie between two sizes, and 100 lies above the
        // largest, where nothing may be enlarged.
        for (const int side : {8, 16, 20, 32, 40, 48, 64, 100})
            QTest::addRow("%d px", side) << QSize(side, side) << 1.0;
        QTest::newRow("24 by 40 px") << QSize(24, 40) << 1.0;
        // At ratio 2 these three rows ask for 32, 48 and 96 device pixels: two sizes the set has
        // and one beyond its largest.
        QTest::newRow("16 px at twice the density") << QSize(16, 16) << 2.0;
        QTest::newRow("24 px at twice the density") << QSize(24, 24) << 2.0;
        QTest::newRow("48 px at twice the density") << QSize(48, 48) << 2.0;
    }

    void choosesSizesLikeQt()
    {
        QFETCH(QSize, asked);
        QFETCH(qreal, ratio);
        std::vector<QByteArray> files;
        for (const char *file : {"form-16.ico", "form.ico", "form-48.ico", "form-64.ico"})
            files.push_back(resourceFile(QString::fromLatin1(file)));
        // The spans own nothing, so the byte arrays in files must outlive them; files is filled
        // completely before the first span is taken.
        std::vector<std::span<const std::byte>> icos;
        QIcon qts;
        for (const QByteArray &file : files) {
            icos.push_back(bytesOf(file));
            qts.addPixmap(QPixmap::fromImage(QImage::fromData(file, "ICO")));
        }
        const QIcon ours = DecodeIcoSet(icos);
        QCOMPARE(ours.availableSizes(), qts.availableSizes());
        QCOMPARE(ours.actualSize(asked), qts.actualSize(asked));
        const QPixmap shown = ours.pixmap(asked, ratio);
        const QPixmap expected = qts.pixmap(asked, ratio);
        QCOMPARE(shown.devicePixelRatio(), expected.devicePixelRatio());
        QCOMPARE(comparable(shown.toImage()), comparable(expected.toImage()));
    }

    // Drawn with alpha, not cut out with a mask: the edges blend into whatever lies below.
    void trueColourSizesHaveSoftEdges_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *file :
             {"form-48.ico", "form-64.ico", "MAINICON-48.ico", "MAINICON-64.ico"})
            QTest::newRow(file) << file;
    }

    void trueColourSizesHaveSoftEdges()
    {
        QFETCH(QString, file);
        const QImage image = DecodeIcoImage(bytesOf(resourceFile(file)));
        int clear = 0, partial = 0, opaque = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                (alpha == 0 ? clear : alpha == 255 ? opaque : partial)++;
            }
        }
        QVERIFY2(clear > 0 && opaque > 0, "a transparent ground around an opaque drawing");
        // A 48-px icon needs more than 96 partly transparent pixels, two per column on average; a
        // one-bit mask would give none.
        QVERIFY2(partial > 2 * image.width(), qPrintable(QString::number(partial)));
    }

    void rejectsBrokenFiles_data()
    {
        const QByteArray good = resourceFile(QStringLiteral("form-48.ico"));
        QTest::addColumn<QByteArray>("ico");
        QTest::newRow("empty") << QByteArray();
        // 62 bytes: the directory, its entry and the 40-byte bitmap header, with no pixels after
        // them.
        QTest::newRow("header only") << good.left(kDib + 40);
        QTest::newRow("pixels cut short") << good.left(good.size() / 2);
        QTest::newRow("not an icon") << QByteArray(good.size(), 'x');
        QByteArray changed = good;
        // Each patched row starts again from the intact file, so only the named defect is present.
        putU32(changed, kDib + 4, 0);
        QTest::newRow("zero width") << changed;
        changed = good;
        putU32(changed, kDib + 4, 4096);
        // An icon's bitmap declares twice its height, colour rows plus mask rows, so this
        // describes a 4096 x 4096 picture.
        putU32(changed, kDib + 8, 8192);
        QTest::newRow("wider than any icon") << changed;
        changed = good;
        // A 48-px icon declares 96 here; 97 cannot be split into equal colour and mask halves.
        putU32(changed, kDib + 8, 97);
        QTest::newRow("odd height") << changed;
        changed = good;
        putU32(changed, kDib + 16, 3);
        QTest::newRow("bit fields, not plain BGRA") << changed;
        changed = good;
        // Added to the offset 22 in 32 bits, this size would wrap round to 6 and seem to lie
        // within the file.
        putU32(changed, kDib, 0xFFFFFFF0u);
        QTest::newRow("header size past the end") << changed;
        changed = good;
        // The entry follows the 6-byte ICONDIR and holds the image offset at its byte 12.
        putU32(changed, 6 + 12, 0xFFFFFFF0u);
        QTest::newRow("image offset past the end") << changed;
    }

    void rejectsBrokenFiles()
    {
        QFETCH(QByteArray, ico);
        QVERIFY_THROWS_EXCEPTION(EIconError, DecodeIcoImage(bytesOf(ico)));
    }

    // One damaged size spoils the set: a half-read icon would show garbage at that size.
    void setRejectsABrokenSize()
    {
        const QByteArray good = resourceFile(QStringLiteral("form.ico"));
        // 64 x 64 pixels of 4 bytes take 16384 bytes, so 1000 bytes end long before the picture
        // does.
        const QByteArray broken = resourceFile(QStringLiteral("form-64.ico")).left(1000);
        QVERIFY_THROWS_EXCEPTION(EIconError,
                                 DecodeIcoSet(std::array{bytesOf(good), bytesOf(broken)}));
    }
};

// QPixmap needs a GUI application object, which this macro creates.
QTEST_MAIN(IconSetTest)
#include "icon_set_test.moc"
