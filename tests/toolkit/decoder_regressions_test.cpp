#include "TIcon.h"
#include "TJPEGImage.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <exception>

namespace {
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

std::span<const std::byte> view(const QByteArray &data)
{
    return {reinterpret_cast<const std::byte *>(data.constData()), std::size_t(data.size())};
}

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
        QString error;
        try {
            if (decoder == QLatin1String("jpeg")) {
                error = outcome<EJPEGError>([&] {
                    TJPEGImage picture;
                    picture.LoadFromBytes(view(input));
                    QVERIFY(picture.Width() <= 16384 && picture.Height() <= 16384);
                });
            } else {
                error = outcome<EIconError>([&] {
                    const QImage icon = DecodeIcoImage(view(input));
                    QVERIFY(icon.width() <= 256 && icon.height() <= 256);
                });
            }
        } catch (const std::exception &other) {
            QFAIL(qPrintable(QStringLiteral("another exception: ") +
                             QString::fromUtf8(other.what())));
        }
        // A refusal says why, after the decoder's own prefix.
        if (!error.isEmpty())
            QVERIFY2(error.section(QLatin1String(": "), 1).size() > 4, qPrintable(error));
    }
};

QTEST_APPLESS_MAIN(DecoderRegressionsTest)
#include "decoder_regressions_test.moc"
