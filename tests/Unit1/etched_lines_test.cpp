#include "UiFixture.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <cmath>

namespace {
// A frame's device pixels in the window's grab: its edges as Qt rounds a widget's edges.
QRect devicePixels(const QWidget *widget, const QWidget *window, qreal ratio)
{
    const QRectF exact(QPointF(widget->mapTo(window, QPoint(0, 0))) * ratio,
                       QSizeF(widget->size()) * ratio);
    const QPoint topLeft = exact.topLeft().toPoint();
    const QPoint end = exact.bottomRight().toPoint();
    return QRect(topLeft, QPoint(end.x() - 1, end.y() - 1));
}

// One colour's run of pixels along a scan line.
struct Run {
    QRgb colour;
    int start; // the first pixel's coordinate along the scan
    int length;
};

// The runs along the line from `from`, `step` at a time, for `count` pixels.
QList<Run> runsAlong(const QImage &image, QPoint from, QPoint step, int count)
{
    QList<Run> runs;
    for (int i = 0; i < count; ++i) {
        const QPoint at = from + step * i;
        const QRgb colour = image.pixel(at) & 0xffffff;
        const int along = step.x() ? at.x() : at.y();
        if (!runs.isEmpty() && runs.last().colour == colour)
            ++runs.last().length;
        else
            runs << Run{colour, along, 1};
    }
    return runs;
}

QString describe(const QList<Run> &runs)
{
    QStringList parts;
    for (const Run &run : runs)
        parts << QStringLiteral("#%1 x%2 at %3")
                     .arg(run.colour, 6, 16, QLatin1Char('0'))
                     .arg(run.length)
                     .arg(run.start);
    return parts.join(QStringLiteral(", "));
}

QRgb paletteColour(QPalette::ColorRole role)
{
    return QApplication::palette().color(QPalette::Active, role).rgb() & 0xffffff;
}

enum class Side { Top, Left, Bottom, Right };
} // namespace

Q_DECLARE_METATYPE(Side)

// The etched lines as they reach the screen, at whatever scale factor the screen has (the test
// runs once per usual desktop factor, set through QT_SCALE_FACTOR): on every side of each frame,
// and along the line under the menu, the shadow line and the highlight line are each one logical
// pixel wide in whole device pixels, alike everywhere, with the outer line on the frame's edge;
// the menu bar adds no line of its own above the etched one.
class EtchedLinesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        form_ = showTirvel2();
        QMainWindow *window = form_->Window();
        ratio_ = window->devicePixelRatio();
        // The picture's white edge lies against the inner line of its frame; without it, where the
        // line ends shows.
        form_->Client()->findChild<QWidget *>(QStringLiteral("Image2"))->hide();
        grab_ = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(grab_.size(), (QSizeF(window->size()) * ratio_).toSize());
        lineWidth_ = std::max(1, qRound(ratio_));
    }
    void cleanupTestCase() { form_.reset(); }

    void theScaleFactorIsTheOneAskedFor()
    {
        const QString asked = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        QCOMPARE(form_->Window()->devicePixelRatio(), asked.toDouble());
    }

    void frameSides_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<Side>("side");
        const QStringList frames{QStringLiteral("RadioGroup1"), QStringLiteral("RadioGroup2"),
                                 QStringLiteral("RadioGroup3"), QStringLiteral("RadioGroup4"),
                                 QStringLiteral("RadioGroup5"), QStringLiteral("RadioGroup6"),
                                 QStringLiteral("RadioGroup7"), QStringLiteral("RadioGroup8"),
                                 QStringLiteral("RadioGroup9"), QStringLiteral("Bevel2")};
        const std::pair<const char *, Side> sides[] = {{"top", Side::Top},
                                                       {"left", Side::Left},
                                                       {"bottom", Side::Bottom},
                                                       {"right", Side::Right}};
        for (const QString &frame : frames)
            for (const auto &[name, side] : sides)
                QTest::newRow(qPrintable(frame + QLatin1Char(' ') + QLatin1String(name)))
                    << frame << side;
    }

    // From outside the frame inwards, across the middle of the side (a group's top edge right of
    // its caption): the window colour, then the outer line from the frame's edge on, then the
    // inner line, each exactly one line wide: shadow outside at the top and left, highlight
    // outside at the bottom and right.
    void frameSides()
    {
        QFETCH(QString, frame);
        QFETCH(Side, side);
        const QWidget *widget = form_->Client()->findChild<QWidget *>(frame);
        QVERIFY(widget);
        const QRect pixels = devicePixels(widget, form_->Window(), ratio_);
        const bool captioned = frame.startsWith(QLatin1String("RadioGroup"));
        const QPoint middle = pixels.center();
        const int beside = int(2 * ratio_) + 2; // scan from just outside the frame
        QPoint from;
        QPoint step;
        int edge = 0;
        switch (side) {
        case Side::Top:
            // A group's top edge runs through its caption, lower in the frame.
            from = QPoint(captioned ? pixels.right() - int(6 * ratio_) : middle.x(),
                          captioned ? pixels.top() : pixels.top() - beside);
            step = QPoint(0, 1);
            edge = captioned ? -1 : pixels.top();
            break;
        case Side::Left:
            from = QPoint(pixels.left() - beside, middle.y());
            step = QPoint(1, 0);
            edge = pixels.left();
            break;
        case Side::Bottom:
            from = QPoint(middle.x(), pixels.bottom() + beside);
            step = QPoint(0, -1);
            edge = pixels.bottom();
            break;
        case Side::Right:
            from = QPoint(pixels.right() + beside, middle.y());
            step = QPoint(-1, 0);
            edge = pixels.right();
            break;
        }
        const int half = (step.x() ? pixels.width() : pixels.height()) / 2;
        QList<Run> runs = runsAlong(grab_, from, step, half);
        const QRgb window = paletteColour(QPalette::Button);
        while (!runs.isEmpty() && runs.front().colour == window)
            runs.removeFirst();
        QVERIFY2(runs.size() >= 2, qPrintable(describe(runs)));
        const bool shadowOutside = side == Side::Top || side == Side::Left;
        const QRgb shadow = paletteColour(QPalette::Dark);
        const QRgb highlight = paletteColour(QPalette::Light);
        QVERIFY2(runs[0].colour == (shadowOutside ? shadow : highlight),
                 qPrintable(describe(runs)));
        QVERIFY2(runs[1].colour == (shadowOutside ? highlight : shadow),
                 qPrintable(describe(runs)));
        QVERIFY2(runs[0].length == lineWidth_ && runs[1].length == lineWidth_,
                 qPrintable(describe(runs)));
        if (edge >= 0)
            QVERIFY2(runs[0].start == edge, qPrintable(describe(runs)));
    }

    void lineUnderTheMenu_data()
    {
        QTest::addColumn<int>("x");
        const QRect item = form_->Window()->menuBar()->actionGeometry(
            form_->Window()->menuBar()->actions().front());
        QTest::newRow("left end") << 0;
        QTest::newRow("under the menu item's start") << item.left() + 2;
        QTest::newRow("under the menu item's end") << item.right() - 2;
        QTest::newRow("middle") << 300;
        QTest::newRow("right end")
            << form_->Client()->findChild<QWidget *>(QStringLiteral("Bevel1"))->geometry().right();
    }

    // Down a column from the middle of the menu bar: only the bar's background down to the client
    // area, whose first rows are the shadow line, then the highlight line, one line wide each.
    void lineUnderTheMenu()
    {
        QFETCH(int, x);
        const QMenuBar *bar = form_->Window()->menuBar();
        const QRect client = devicePixels(form_->Client(), form_->Window(), ratio_);
        const int column = client.left() + int(std::floor((x + 0.5) * ratio_));
        const int from = int(std::floor(bar->height() * 0.75 * ratio_));
        const QList<Run> runs = runsAlong(grab_, QPoint(column, from), QPoint(0, 1),
                                          client.top() + 4 * lineWidth_ - from);
        QVERIFY2(runs.size() >= 3, qPrintable(describe(runs)));
        QVERIFY2(runs[0].colour == (bar->palette().color(QPalette::Window).rgb() & 0xffffff),
                 qPrintable(describe(runs)));
        QVERIFY2(runs[1].colour == paletteColour(QPalette::Dark) && runs[1].start == client.top() &&
                     runs[1].length == lineWidth_,
                 qPrintable(describe(runs)));
        QVERIFY2(runs[2].colour == paletteColour(QPalette::Light) && runs[2].length == lineWidth_,
                 qPrintable(describe(runs)));
    }

private:
    std::unique_ptr<TTirvel2> form_;
    QImage grab_;
    qreal ratio_ = 1;
    int lineWidth_ = 1;
};

TIRVEL_UI_TEST_MAIN(EtchedLinesTest)
#include "etched_lines_test.moc"
