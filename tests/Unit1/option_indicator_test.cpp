#include "UiFixture.h"
#include "controls/TRadioGroup.h"

#include <QMainWindow>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>

namespace {
// A run of image rows that show something other than the window colour.
struct Run {
    int top;
    int bottom; // inclusive
    int left;
    int right; // inclusive
    int height() const { return bottom - top + 1; }
    int width() const { return right - left + 1; }
};

QString describe(const QList<Run> &runs)
{
    QStringList parts;
    for (const Run &run : runs)
        parts << QStringLiteral("rows %1-%2 (%3x%4)")
                     .arg(run.top)
                     .arg(run.bottom)
                     .arg(run.width())
                     .arg(run.height());
    return parts.join(QStringLiteral(", "));
}

// Rows [top, bottom] of the columns [left, right] of the image, split into runs of rows that hold
// anything but the background.
QList<Run> inkRuns(const QImage &image, int left, int right, int top, int bottom, QRgb background)
{
    QList<Run> runs;
    bool inRun = false;
    for (int y = top; y <= bottom; ++y) {
        int first = -1;
        int last = -1;
        for (int x = left; x <= right; ++x) {
            if (image.pixel(x, y) != background) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first < 0) {
            inRun = false;
            continue;
        }
        if (!inRun)
            runs << Run{y, y, first, last};
        Run &run = runs.last();
        run.bottom = y;
        run.left = std::min(run.left, first);
        run.right = std::max(run.right, last);
        inRun = true;
    }
    return runs;
}

// The device pixels left of an option's text, where its mark stands, in a grab of the window.
QImage markOf(const QImage &grab, const QRadioButton *button, QWidget *window, qreal ratio)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect text =
        button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    const QPoint at = button->mapTo(window, QPoint(0, 0));
    const QRect mark(at, QSize(text.left(), button->height()));
    const QRectF pixels(QPointF(mark.topLeft()) * ratio, QSizeF(mark.size()) * ratio);
    return grab.copy(pixels.toAlignedRect());
}

// The scale the test runs at: Qt's own factor, or a Wayland compositor's output scale
// (tests/support/with-sway).
qreal askedScale()
{
    const QString factor = qEnvironmentVariable("QT_SCALE_FACTOR");
    if (!factor.isEmpty())
        return factor.toDouble();
    return qEnvironmentVariable("TIRVEL_OUTPUT_SCALE", QStringLiteral("1")).toDouble();
}

QList<TRadioGroup *> groups(const TTirvel2 &form)
{
    const auto all = optionGroups(form);
    return {all.begin(), all.end()};
}
} // namespace

// The window's option marks, drawn at whatever scale factor the screen has (the test runs once per
// factor, set through QT_SCALE_FACTOR or a Wayland compositor's output scale): each is whole,
// none touches a neighbour or the group's frame, and every option's text fits its row.
class OptionIndicatorTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    // A Wayland compositor tells a window its scale once it shows the window, after the first
    // frame; the window then draws again at that scale.
    void init()
    {
        WindowTest::init();
        if (!QTest::qWaitFor(
                [this] { return form_->Window()->devicePixelRatio() == askedScale(); }))
            qWarning("the window did not take the scale asked for");
    }

    void theScaleFactorIsTheOneAskedFor()
    {
        QCOMPARE(form_->Window()->devicePixelRatio(), askedScale());
    }

    void indicatorsStandApart_data()
    {
        QTest::addColumn<int>("group");
        for (int i = 0; i < 9; ++i)
            QTest::newRow(qPrintable(QStringLiteral("RadioGroup%1").arg(i + 1))) << i;
    }

    // Down the column left of the options' text, from the first option to the group's bottom
    // edge, the grab shows one separate run of rows per indicator, each as high as it is wide (not
    // cut), and then the frame's bottom line: a row of window colour separates each pair.
    void indicatorsStandApart()
    {
        QFETCH(int, group);
        TRadioGroup *options = groups(*form_)[group];
        QMainWindow *window = form_->Window();
        const qreal ratio = window->devicePixelRatio();
        const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), (QSizeF(window->size()) * ratio).toSize());

        const QRadioButton *first = options->Button(0);
        QStyleOptionButton option;
        option.initFrom(first);
        const QRect text =
            first->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, first);
        const QPoint firstAt = first->mapTo(window, QPoint(0, 0));
        const QRect frame(options->Widget()->mapTo(window, QPoint(0, 0)),
                          options->Widget()->size());
        const int left = int(std::floor(firstAt.x() * ratio));
        const int right = int(std::floor((firstAt.x() + text.left()) * ratio)) - 1;
        const int top = int(std::floor(firstAt.y() * ratio));
        const int bottom = int(std::ceil((frame.bottom() + 1) * ratio)) - 1;
        const QRgb background = options->Widget()->palette().color(QPalette::Window).rgb();

        const QList<Run> runs = inkRuns(image, left, right, top, bottom, background);
        const int count = int(options->Items().size());
        QVERIFY2(runs.size() == count + 1, qPrintable(describe(runs)));
        for (int i = 0; i < count; ++i) {
            QVERIFY2(runs[i].height() == runs[i].width(), qPrintable(describe(runs)));
            QVERIFY2(runs[i].height() >= int(10 * ratio), qPrintable(describe(runs)));
        }
        const Run &frameLine = runs.last();
        const QRgb shadow = options->Widget()->palette().color(QPalette::Dark).rgb();
        for (int x = left; x <= right; ++x)
            QCOMPARE(image.pixel(x, frameLine.top), shadow);
    }

    // The marks are drawn once per look and copied: an option that is selected shows the mark the
    // selected one showed before, and the one it replaced the mark of an unselected option.
    void marksFollowTheSelection()
    {
        QMainWindow *window = form_->Window();
        const qreal ratio = window->devicePixelRatio();
        if (ratio != std::round(ratio))
            QSKIP("at a fractional scale, options in different rows meet the pixel grid apart");
        TRadioGroup *snack = form_->RadioGroup4;
        QCOMPARE(snack->ItemIndex(), 1);
        const auto marks = [&] {
            const QImage grab = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return QList<QImage>{markOf(grab, snack->Button(0), window, ratio),
                                 markOf(grab, snack->Button(1), window, ratio),
                                 markOf(grab, snack->Button(2), window, ratio)};
        };
        const QList<QImage> before = marks();
        QVERIFY(before[0] != before[1]);
        QCOMPARE(before[0], before[2]);
        snack->SetItemIndex(0);
        const QList<QImage> after = marks();
        QCOMPARE(after[0], before[1]);
        QCOMPARE(after[1], before[0]);
        QCOMPARE(after[2], before[2]);
    }

    // Every option's text ends inside its row, so none is cut at the group's right edge; the
    // longest, "Напиться до поросячего визга", is the one that comes closest.
    void textFitsItsRow()
    {
        for (TRadioGroup *options : groups(*form_)) {
            for (int i = 0; i < options->Items().size(); ++i) {
                const QRadioButton *button = options->Button(i);
                QStyleOptionButton option;
                option.initFrom(button);
                const QRect text = button->style()->subElementRect(QStyle::SE_RadioButtonContents,
                                                                   &option, button);
                const qreal needed =
                    QFontMetricsF(button->font(), button).horizontalAdvance(button->text());
                QVERIFY2(text.left() + needed <= button->width(),
                         qPrintable(QStringLiteral("%1: %2 px of text from x %3 in %4")
                                        .arg(button->text())
                                        .arg(needed)
                                        .arg(text.left())
                                        .arg(button->width())));
            }
        }
    }
};

TIRVEL_UI_TEST_MAIN(OptionIndicatorTest)
#include "option_indicator_test.moc"
