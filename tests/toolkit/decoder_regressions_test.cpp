#include "TestFiles.h"
#include "images/IcoDecoder.h"
#include "images/TJPEGImage.h"

#include <QDir>
#include <QTest>

#include <exception>

namespace {
// What the decoder made of the input: its error, or nothing when it decoded within the limits.
// Any other outcome fails the test.
template <class Error, class Decode> QString outcome(Decode decode)
{
    try {
        decode();
    } catch (const Error &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}
} // namespace

// Inputs that once made a decoder crash, allocate without bound or run away, kept from fuzzing
// and from probing by hand (tests/fuzz/regressions). Each must decode within the limits or be
// refused with the decoder's own error; any other exception, or a crash, fails.
class DecoderRegressionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void inputsAreFound()
    {
        QVERIFY(!QDir(QStringLiteral(TIRVEL_REGRESSIONS_DIR "/jpeg")).isEmpty(QDir::Files));
    }

    void inputIsDecodedOrRefused_data()
    {
        QTest::addColumn<QString>("decoder");
        QTest::addColumn<QString>("path");
        for (const QString &decoder : {QStringLiteral("jpeg"), QStringLiteral("icon")}) {
            const QDir folder(QStringLiteral(TIRVEL_REGRESSIONS_DIR "/") + decoder);
            for (const QFileInfo &file : folder.entryInfoList(QDir::Files, QDir::Name))
                QTest::addRow("%s/%s", qPrintable(decoder), qPrintable(file.fileName()))
                    << decoder << file.filePath();
        }
    }

    void inputIsDecodedOrRefused()
    {
        QFETCH(QString, decoder);
        QFETCH(QString, path);
        const QByteArray input = readFile(path);
        QStringList refusals;
        try {
            if (decoder == QLatin1String("jpeg")) {
                refusals << outcome<EJPEGError>([&] {
                    TJPEGImage picture;
                    picture.LoadFromBytes(bytesOf(input));
                    QVERIFY(picture.Width() <= 16384 && picture.Height() <= 16384);
                });
            } else {
                refusals << outcome<EIconError>([&] {
                    const QImage icon = DecodeIcoImage(bytesOf(input));
                    QVERIFY(icon.width() <= 256 && icon.height() <= 256);
                });
            }
        } catch (const std::exception &other) {
            QFAIL(qPrintable(QStringLiteral("another exception: ") +
                             QString::fromUtf8(other.what())));
        }
        // A refusal says why: more than the decoder's own prefix.
        for (const QString &refusal : refusals)
            QVERIFY2(refusal.isEmpty() || refusal.section(QLatin1String("error: "), -1).size() > 4,
                     qPrintable(refusal));
    }
};

QTEST_APPLESS_MAIN(DecoderRegressionsTest)
#include "decoder_regressions_test.moc"
