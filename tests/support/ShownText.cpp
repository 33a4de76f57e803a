/*
 * Works out where a label breaks its text and checks a message box against the result.
 * verifyShownText takes the lines from shownLines, matches them against the message, measures them
 * against half the screen, and finally compares the label's drawn pixels with those of a roomier
 * copy. The checks are Qt Test macros, which return from the function they stand in: a failure
 * inside verifyNoInkCut is recorded, but verifyShownText still goes on to its geometry checks.
 */
#include "ShownText.h"

#include "form/MessageDialog.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextLayout>

QStringList shownLines(const QLabel &label)
{
    QString text = label.text();
    // A text layout holds one paragraph and breaks at line separators, not at '\n'. Swapping one
    // character for one keeps the positions used below valid.
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, label.font());
    QTextOption option;
    option.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const int room = label.contentsRect().width() - 2 * label.margin();
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Without word wrap the width is about 16.7 million pixels, so a line ends just at the
        // text's own breaks.
        line.setLineWidth(label.wordWrap() ? room : 1 << 24);
        QString shown = text.mid(line.textStart(), line.textLength());
        // A layout line includes the blanks and the separator that end it: "one two \nthree" gives
        // "one two" and "three".
        while (!shown.isEmpty() && (shown.back() == u' ' || shown.back() == QChar::LineSeparator))
            shown.chop(1);
        lines << shown;
    }
    layout.endLayout();
    return lines;
}

namespace {

// How much ink an image holds: its pixels' distance in grey from the background.
qint64 inkIn(const QImage &image, QRgb background)
{
    // A black pixel on white adds 255, a grey edge pixel less, so a partly cut edge changes the
    // sum too.
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += std::abs(qGray(image.pixel(x, y)) - qGray(background));
    return ink;
}

// The label as drawn, against the same label with room to spare on every side: if the box's
// label cut any ink, the two differ.
void verifyNoInkCut(QLabel &label)
{
    // The margins grow by 40 on each side and the size by 80 each way, so the text keeps its area
    // and wraps alike: 200x50 becomes 280x130 with 200x50 left inside.
    constexpr int kRoom = 40;
    QLabel roomy;
    roomy.setFont(label.font());
    roomy.setPalette(label.palette());
    roomy.setTextFormat(label.textFormat());
    roomy.setWordWrap(label.wordWrap());
    roomy.setAlignment(label.alignment());
    roomy.setIndent(label.indent());
    roomy.setMargin(label.margin());
    roomy.setContentsMargins(label.contentsMargins() + QMargins(kRoom, kRoom, kRoom, kRoom));
    roomy.setText(label.text());
    roomy.setFixedSize(label.size() + QSize(2 * kRoom, 2 * kRoom));
    const QImage whole = roomy.grab().toImage();
    const QImage shown = label.grab().toImage();
    // The corner lies in the added margin, away from the text, and serves as background for both
    // images.
    const QRgb background = whole.pixel(0, 0);
    const qint64 all = inkIn(whole, background);
    // Without this, two blank images would agree at zero and pass.
    QVERIFY(all > 0);
    const qint64 kept = inkIn(shown, background);
    QVERIFY2(kept == all,
             qPrintable(QStringLiteral("the label shows %1 of the text's ink %2 (%3x%4)")
                            .arg(kept)
                            .arg(all)
                            .arg(label.width())
                            .arg(label.height())));
}
} // namespace

void verifyShownText(MessageDialog &box, const QString &message)
{
    QLabel &label = *box.TextLabel();
    const QStringList lines = shownLines(label);
    const QFontMetricsF metrics(label.font());
    const qreal limit = box.screen()->geometry().width() / 2;
    const QString described = u'"' + lines.join(QStringLiteral("\" / \"")) + u'"';

    // The message is the lines with blanks, or a line break of its own, between them.
    QString pattern = QStringLiteral("^");
    // The lines "one" and "two" give "^one( +| *\n)two *$". Each gap is a capture group, which the
    // second loop reads to tell a wrap from a break in the message.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            pattern += QStringLiteral("( +| *\\n)");
        pattern += QRegularExpression::escape(lines[i]);
    }
    pattern += QStringLiteral(" *$");
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(message);
    QVERIFY2(match.hasMatch(), qPrintable(QStringLiteral("broken as ") + described));

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const bool oneWord = !line.trimmed().contains(u' ');
        QVERIFY2(oneWord || metrics.horizontalAdvance(line) <= limit,
                 qPrintable(QStringLiteral("%1 px wide, over %2: \"%3\"")
                                .arg(metrics.horizontalAdvance(line))
                                .arg(limit)
                                .arg(line)));
        // Group 0 is the whole match, so the gap after line i is group i + 1. The last line has no
        // gap, and a line ended by the message's own break may be short.
        const QString blanks = match.captured(int(i) + 1);
        if (i + 1 == lines.size() || blanks.contains(u'\n'))
            continue;
        const QString nextWord = lines[i + 1].section(u' ', 0, 0);
        // With a limit of 400, a line of 380, a blank of 5 and a next word of 30 make 415, so the
        // break was needed; a word of 10 would have fitted and fails.
        QVERIFY2(metrics.horizontalAdvance(line + blanks + nextWord) > limit,
                 qPrintable(QStringLiteral("\"%1\" had room for \"%2\"").arg(line, nextWord)));
    }

    verifyNoInkCut(label);
    QVERIFY(box.rect().contains(label.geometry()));
    // bottom() is the last row inside the label: one at top 10 with height 20 ends at 29, and a
    // button starting at 30 passes.
    QVERIFY(label.geometry().bottom() < box.OkButton()->geometry().top());
}
