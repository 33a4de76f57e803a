#include "base/TFont.h"
#include "form/TApplication.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstring>

// The bundled faces must be the ones the window draws with, whatever the system has installed
// under the same family and style names. The test's own font configuration offers the system
// the bundled face of another revision (a copy of the bundled files with a changed revision
// number in their 'head' table), so a system face that wins shows up as that revision.

namespace {
const char *const kRegular = ":/fonts/Tirvel2Sans-Regular.ttf";
const char *const kBold = ":/fonts/Tirvel2Sans-Bold.ttf";

QByteArray resourceBytes(const char *path)
{
    const QResource resource(QString::fromLatin1(path));
    return QByteArray(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size()));
}

// The bytes of one table of a TrueType file, found through its table directory.
QByteArray sfntTable(const QByteArray &font, const char tag[4], qsizetype *offsetOut = nullptr)
{
    const auto *data = reinterpret_cast<const uchar *>(font.constData());
    const int tables = qFromBigEndian<quint16>(data + 4);
    for (int i = 0; i < tables; ++i) {
        const uchar *record = data + 12 + 16 * i;
        if (std::memcmp(record, tag, 4) != 0)
            continue;
        const quint32 offset = qFromBigEndian<quint32>(record + 8);
        const quint32 length = qFromBigEndian<quint32>(record + 12);
        if (offsetOut)
            *offsetOut = offset;
        return font.mid(offset, length);
    }
    return {};
}

// The same face with another font revision (head.fontRevision, bytes 4 to 7 of the table).
QByteArray otherRevision(QByteArray font)
{
    qsizetype head = 0;
    sfntTable(font, "head", &head);
    font[head + 4] = char(font[head + 4] ^ 0x40);
    return font;
}

struct SystemFonts {
    QTemporaryDir dir;

    // Called before the application object exists: fontconfig reads its configuration once.
    bool install()
    {
        if (!dir.isValid())
            return false;
        for (const char *file : {kRegular, kBold}) {
            QFile out(dir.filePath(QFileInfo(QString::fromLatin1(file)).fileName()));
            if (!out.open(QIODevice::WriteOnly) ||
                out.write(otherRevision(resourceBytes(file))) < 0)
                return false;
        }
        QFile config(dir.filePath(QStringLiteral("fonts.conf")));
        if (!config.open(QIODevice::WriteOnly))
            return false;
        // Antialiasing off, as a user may set it: the bundled faces must follow it too.
        config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir>"
                                    "<cachedir>%1/cache</cachedir><match target=\"pattern\">"
                                    "<edit name=\"antialias\" mode=\"assign\"><bool>false"
                                    "</bool></edit></match></fontconfig>\n")
                         .arg(dir.path())
                         .toUtf8());
        config.close();
        return qputenv("FONTCONFIG_FILE", config.fileName().toLocal8Bit());
    }
};
} // namespace

class BundledFaceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawnFromTheBundledFile_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("file");
        QTest::newRow("regular") << false << QString::fromLatin1(kRegular);
        QTest::newRow("bold") << true << QString::fromLatin1(kBold);
    }

    void drawnFromTheBundledFile()
    {
        QFETCH(bool, bold);
        QFETCH(QString, file);
        const QByteArray bundled = resourceBytes(qPrintable(file));
        const QByteArray bundledHead = sfntTable(bundled, "head");
        QVERIFY(!bundledHead.isEmpty());
        QVERIFY(bundledHead != sfntTable(otherRevision(bundled), "head"));

        // The stored faces the window asks for, at the sizes it uses them.
        for (const TStoredFont &stored : {TStoredFont{"Arial Unicode MS", 16, clRed, bold},
                                          TStoredFont{"MS Sans Serif", 11, clRed, bold},
                                          TStoredFont{"Arial Unicode MS", 36, clRed, bold}}) {
            const QRawFont engine = QRawFont::fromFont(MakeFont(stored));
            QVERIFY2(engine.isValid(), stored.face);
            QCOMPARE(engine.style() == QFont::StyleNormal, true);
            QCOMPARE(engine.weight() >= QFont::Bold, bold);
            QVERIFY2(engine.fontTable("head") == bundledHead,
                     qPrintable(QStringLiteral("%1 %2 px is drawn from another file")
                                    .arg(QString::fromLatin1(stored.face))
                                    .arg(stored.height)));
        }
    }

    // The faces are set up under a font configuration of their own, which must carry the
    // system's render settings: with antialiasing off, text is drawn in whole pixels only.
    void followsTheSystemsRenderSettings_data()
    {
        QTest::addColumn<bool>("bold");
        QTest::newRow("regular") << false;
        QTest::newRow("bold") << true;
    }

    void followsTheSystemsRenderSettings()
    {
        QFETCH(bool, bold);
        QImage image(240, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(MakeFont(TStoredFont{"Arial Unicode MS", 16, clRed, bold}));
        painter.setPen(Qt::black);
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Крепость напитка 40°"));
        painter.end();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y) & RGB_MASK;
                QVERIFY2(pixel == 0 || pixel == RGB_MASK, qPrintable(QString::number(pixel, 16)));
                inked += pixel == 0;
            }
        }
        QVERIFY(inked > 100);
    }
};

int main(int argc, char **argv)
{
    SystemFonts systemFonts;
    if (!systemFonts.install()) {
        qCritical("could not set up the test's font configuration");
        return 1;
    }
    TApplication application(argc, argv);
    BundledFaceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "bundled_face_test.moc"
