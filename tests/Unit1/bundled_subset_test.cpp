#include "ApplicationFixture.h"
#include "Captions.h"
#include "Messages.h"
#include "Unit1.h"
#include "controls/TLabel.h"
#include "result_line.h"

#include <QAbstractButton>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QStringDecoder>
#include <QTest>

#include <memory>

// The face compiled in is cut down to the characters the program can show (Latin-1, Cyrillic,
// punctuation) and renamed. Every text the program can show, in every font it uses the face
// in, must draw pixel for pixel as the whole face draws it: no character lost, no kerning pair
// or layout feature dropped, no hinting instruction changed, and the render settings the
// bundled face is set up with the same as the system's. The whole face is the file the build
// cut it from.

namespace {
struct Sample {
    QString text;
    QFont font;
};

// What the window shows, each in the font it is shown in.
QList<Sample> windowTexts(const TTirvel2 &form)
{
    QList<Sample> samples;
    for (const QWidget *widget : form.Window()->findChildren<QWidget *>()) {
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            samples.append({label->text(), label->font()});
        else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            samples.append({button->text(), button->font()});
        else if (const auto *group = qobject_cast<const QGroupBox *>(widget))
            samples.append({group->title(), group->font()});
    }
    return samples;
}

// What the handlers can write into the window, and the fixed messages, in each of the fonts.
QStringList programTexts()
{
    QStringList texts;
    for (int strength = 4; strength <= 96; ++strength)
        texts << StrengthCaption(strength)
              << QString::fromStdString(calc::resultLine(193, strength));
    for (int age = 15; age <= 90; ++age)
        texts << AgeCaption(age);
    for (int weight = 30; weight <= 180; ++weight)
        texts << WeightCaption(weight);
    // Every pair and triple of digits, and the ends of the range of results.
    for (int grams : {0, 24, 17264})
        texts << QString::fromStdString(calc::resultLine(grams, 40));
    for (int grams = 100; grams < 1000; ++grams)
        texts << QString::fromStdString(calc::resultLine(grams, 40));
    for (const char *message : {messages::kVersion, messages::kThanks, messages::kWarning,
                                messages::kNotYetKnown, messages::kStatusHomePage})
        texts << QString::fromUtf8(message);
    // Every character of Windows-1251, the program's character set, and of Latin-1.
    QString repertoire;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        const char c = char(byte);
        const QString decoded = QStringDecoder("windows-1251").decode(QByteArrayView(&c, 1));
        if (decoded.size() == 1 && decoded.front().isPrint())
            repertoire += decoded;
        if (byte >= 0xA0)
            repertoire += QChar(byte);
    }
    for (qsizetype at = 0; at < repertoire.size(); at += 32)
        texts << repertoire.mid(at, 32);
    return texts;
}

QImage drawn(const QString &text, const QFont &font)
{
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 2 * metrics.height(), 2 * metrics.height(),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter | Qt::TextSingleLine, text);
    return image;
}
} // namespace

class BundledSubsetTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        for (const char *face : {"Regular", "Bold"}) {
            const QString file =
                QStringLiteral(TIRVEL_WHOLE_FACE_DIR "/LiberationSans-%1.ttf").arg(face);
            if (!QFile::exists(file))
                QSKIP("the face the build cut the bundled one from is no longer installed");
            const int id = QFontDatabase::addApplicationFont(file);
            QVERIFY2(id >= 0, qPrintable(file));
            wholeFamily_ = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        QVERIFY(!wholeFamily_.isEmpty());
        form_ = std::make_unique<TTirvel2>();
    }

    void drawsAsTheWholeFace()
    {
        QList<Sample> samples = windowTexts(*form_);
        QList<QFont> fonts;
        for (const Sample &sample : samples)
            if (!fonts.contains(sample.font))
                fonts << sample.font;
        for (const QString &text : programTexts())
            for (const QFont &font : fonts)
                samples.append({text, font});

        const QString bundledFamily = QFontInfo(form_->Label3->Widget()->font()).family();
        int compared = 0;
        for (const Sample &sample : samples) {
            if (sample.font.family() == wholeFamily_ || sample.text.isEmpty())
                continue;
            if (QFontInfo(sample.font).family() != bundledFamily)
                continue; // the system's font, in the menu's and status bar's texts
            QFont whole = sample.font;
            whole.setFamilies({wholeFamily_});
            const QImage subset = drawn(sample.text, sample.font);
            const QImage reference = drawn(sample.text, whole);
            QVERIFY2(subset == reference, qPrintable(QStringLiteral("\"%1\" at %2 px%3")
                                                         .arg(sample.text)
                                                         .arg(sample.font.pixelSize())
                                                         .arg(sample.font.bold() ? " bold" : "")));
            ++compared;
        }
        // Four fonts of the face: the captions', the result's, the options' and the button's.
        QVERIFY2(fonts.size() >= 4, qPrintable(QString::number(fonts.size())));
        QVERIFY(compared > 4 * 1000);
    }

private:
    QString wholeFamily_;
    std::unique_ptr<TTirvel2> form_;
};

TIRVEL_UI_TEST_MAIN(BundledSubsetTest)

#include "bundled_subset_test.moc"
