/*
 * Sends keys, clicks, drags and wheel turns to the slider inside a TTrackBar and checks both the
 * resulting position and what OnChange reported. Every test starts from a new Fixture with the
 * range 4 to 96 and the position 40, and the expected numbers are counted from there. The
 * fixture's handler appends the position to seen at each call, so seen shows how often the control
 * reported and what could be read from it at that moment. One test works on pixels instead,
 * comparing the window with and without focus.
 */
#include "ApplicationFixture.h"
#include "controls/TTrackBar.h"

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

namespace {
// A slider like the window's strength slider, alone in a shown window.
struct Fixture {
    Fixture()
    {
        window.resize(200, 40);
        bar = std::make_unique<TTrackBar>(&window);
        bar->SetBounds({4, 26 - 20, 165, 13});
        bar->SetRange(4, 96);
        bar->SetPosition(40);
        // The handler keeps a pointer to this fixture, so the fixture has to stay where it was
        // built.
        bar->OnChange = [this](TObject *) { seen << bar->Position(); };
        window.show();
        bar->Widget()->setFocus();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("slider window not exposed");
    }
    // The cast is unchecked, so it holds only as long as Widget() returns a QSlider.
    QSlider *slider() const { return static_cast<QSlider *>(bar->Widget()); }

    QWidget window;
    std::unique_ptr<TTrackBar> bar;
    QList<int> seen; // Position as each OnChange saw it
};
} // namespace

// The slider moves the way the user expects and tells only about the user's movements.
class TrackBarTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("position");
        QTest::newRow("Right") << int(Qt::Key_Right) << 41;
        QTest::newRow("Up") << int(Qt::Key_Up) << 41;
        QTest::newRow("Left") << int(Qt::Key_Left) << 39;
        QTest::newRow("Down") << int(Qt::Key_Down) << 39;
        // A page is two positions and an arrow one, so from 40 Page Up gives 42 where Up gives 41.
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 42;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 38;
        QTest::newRow("End") << int(Qt::Key_End) << 96;
        QTest::newRow("Home") << int(Qt::Key_Home) << 4;
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, position);
        Fixture f;
        QTest::keyClick(f.slider(), Qt::Key(key));
        QCOMPARE(f.bar->Position(), position);
        // One key press gives exactly one report, made when the new position can already be read.
        QCOMPARE(f.seen, QList<int>{position});
    }

    void staysInRangeAtTheEnds()
    {
        Fixture f;
        f.bar->SetPosition(96);
        // From 96 these two keys would lead to 97 and 98 if nothing held the position at the
        // maximum.
        QTest::keyClick(f.slider(), Qt::Key_Right);
        QTest::keyClick(f.slider(), Qt::Key_PageUp);
        QCOMPARE(f.bar->Position(), 96);
        f.bar->SetPosition(4);
        QTest::keyClick(f.slider(), Qt::Key_Left);
        QCOMPARE(f.bar->Position(), 4);
    }

    void settingFromCodeRaisesNothing()
    {
        Fixture f;
        f.bar->SetPosition(77);
        f.bar->SetRange(50, 60); // clamps the position, still silently
        QCOMPARE(f.bar->Position(), 60);
        QCOMPARE(f.seen, QList<int>());
    }

    // A click anywhere in the control, tick rows included, pages by two toward the click.
    void clickInChannelPages_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("position");
        // Position 40 is (40 - 4) / (96 - 4), about 39 %, of the way along, so in a control 165
        // wide x = 150 is well right of the thumb and x = 10 well left of it.
        QTest::newRow("channel, right of the thumb") << QPoint(150, 2) << 42;
        QTest::newRow("ticks, right of the thumb") << QPoint(150, 10) << 42;
        QTest::newRow("ticks, left of the thumb") << QPoint(10, 11) << 38;
    }

    void clickInChannelPages()
    {
        QFETCH(QPoint, at);
        QFETCH(int, position);
        Fixture f;
        QTest::mouseClick(f.slider(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(f.bar->Position(), position);
        // Has to come before last(), which must not be called on an empty list.
        QVERIFY(!f.seen.isEmpty());
        QCOMPARE(f.seen.last(), position);
    }

    void dragReportsEveryPosition()
    {
        Fixture f;
        // QSlider's own initStyleOption is protected, so the option is filled in by hand. Range,
        // position and tick side have to match the fixture's slider, or the thumb is looked for in
        // the wrong place and the press misses it.
        QStyleOptionSlider option;
        option.initFrom(f.slider());
        option.minimum = 4;
        option.maximum = 96;
        option.sliderPosition = 40;
        option.orientation = Qt::Horizontal;
        option.tickPosition = QSlider::TicksBelow;
        const QRect thumb = f.slider()->style()->subControlRect(
            QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, f.slider());
        QCOMPARE(thumb.width(), 10);
        QPoint at = thumb.center();
        QTest::mousePress(f.slider(), Qt::LeftButton, Qt::NoModifier, at);
        // Five moves of 8 pixels make 40. With a thumb 10 wide in a control of 165, 92 values
        // share about 155 pixels, so the thumb gains roughly 24 positions; the check asks only for
        // more than 40.
        for (int i = 0; i < 5; ++i) {
            at.rx() += 8;
            QTest::mouseMove(f.slider(), at);
        }
        QTest::mouseRelease(f.slider(), Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(f.bar->Position() > 40);
        // Two reports at least show that the handler is called during the drag and not just once
        // at the release.
        QVERIFY(f.seen.size() >= 2);
        QCOMPARE(f.seen.last(), f.bar->Position());
    }

    // The dotted focus frame keeps off the row of ticks and the rows next to it: drawn across
    // them it fused the ticks into one bar.
    void focusFrameKeepsOffTheTicks()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QTRY_VERIFY(f.slider()->hasFocus());
        // The cue shows once the keyboard is used; there and back leaves the thumb where it was.
        QTest::keyClick(f.slider(), Qt::Key_Right);
        QTest::keyClick(f.slider(), Qt::Key_Left);
        QCOMPARE(f.bar->Position(), 40);
        const QImage focused = f.window.grab().toImage();
        f.slider()->clearFocus();
        QTRY_VERIFY(!f.slider()->hasFocus());
        const QImage unfocused = f.window.grab().toImage();
        // Below, widget coordinates are used directly as pixel coordinates, which is right only at
        // one pixel per unit.
        QCOMPARE(focused.devicePixelRatio(), 1.0);

        // The tick rows are those a tick mark per value fills with the text colour.
        const QRgb ink = f.slider()->palette().color(QPalette::WindowText).rgb();
        const QRect bar = f.slider()->geometry();
        QRect ticks;
        // Searched in the unfocused image, so that the focus frame cannot be taken for ticks. The
        // slider's geometry is relative to the window, as the grabbed image is.
        for (int y = bar.top(); y <= bar.bottom(); ++y) {
            QRect row;
            for (int x = bar.left(); x <= bar.right(); ++x)
                if (unfocused.pixel(x, y) == ink)
                    row |= QRect(x, y, 1, 1);
            // The width here is the span from the first to the last pixel in the text colour, not
            // their number. A row of separate ticks spans most of the bar and passes the limit of
            // 82 for a width of 165; a short mark does not.
            if (row.width() > bar.width() / 2)
                ticks |= row;
        }
        // An empty rectangle widened below would cover just a corner of the window, and the loop
        // would then check nothing useful.
        QVERIFY(!ticks.isEmpty());

        const QRect keepClear = ticks.adjusted(-1, -1, 1, 1);
        int changed = 0;
        for (int y = 0; y < focused.height(); ++y) {
            for (int x = 0; x < focused.width(); ++x) {
                if (focused.pixel(x, y) == unfocused.pixel(x, y))
                    continue;
                // Counted so that a focus which draws nothing at all fails the test instead of
                // passing it.
                ++changed;
                QVERIFY2(!keepClear.contains(x, y),
                         qPrintable(QStringLiteral("focus drawn at %1,%2, ticks at rows %3-%4")
                                        .arg(x)
                                        .arg(y)
                                        .arg(ticks.top())
                                        .arg(ticks.bottom())));
            }
        }
        QVERIFY2(changed > 0, "the focus changes nothing");
    }

    void wheelMovesIt()
    {
        Fixture f;
        const QPoint at(80, 5);
        // An angle delta of 120 is one notch of an ordinary wheel. How many positions a notch
        // moves can depend on the system's scroll setting, so the checks ask only for some
        // movement and a single report of it.
        QWheelEvent wheel(at, f.slider()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(f.slider(), &wheel);
        QVERIFY(f.bar->Position() != 40);
        QCOMPARE(f.seen, QList<int>{f.bar->Position()});
    }
};

TIRVEL_UI_TEST_MAIN(TrackBarTest)
#include "track_bar_test.moc"
