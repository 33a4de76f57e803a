#include "UiFixture.h"
#include "controls/TButton.h"
#include "controls/TRadioGroup.h"
#include "controls/TTrackBar.h"

#include <QApplication>
#include <QMainWindow>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
// The device pixels a widget's rectangle touches, in a grab of its window.
QRect pixelsOf(const QWidget *widget, const QWidget *window, qreal ratio)
{
    const QPointF at = QPointF(widget->mapTo(window, QPoint(0, 0))) * ratio;
    const QSizeF size = QSizeF(widget->size()) * ratio;
    return QRectF(at, size).toAlignedRect();
}

// The device pixel rows a widget's rectangle covers whole, in a grab of its window: at a
// fractional scale factor a row at either edge may be shared with the widget above or below.
QRect wholeRowsOf(const QWidget *widget, const QWidget *window, qreal ratio)
{
    const QRect touched = pixelsOf(widget, window, ratio);
    const qreal top = widget->mapTo(window, QPoint(0, 0)).y() * ratio;
    const qreal bottom = top + widget->height() * ratio;
    return QRect(QPoint(touched.left(), int(std::ceil(top - 1e-6))),
                 QPoint(touched.right(), int(std::floor(bottom + 1e-6)) - 1));
}

// The bounding box of the pixels of `area` that are not `background`.
QRect inkIn(const QImage &image, const QRect &area, QRgb background)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What the focus changed in `area`, between a grab with the focus and one without, should be a
// dotted rectangle: sides `thickness` pixels deep, dots and gaps `thickness` pixels long, all the
// way along each side. Returns what is wrong with it, or nothing; `frame` is its outer edge.
QString dottedFrameFault(const QImage &focused, const QImage &unfocused, const QRect &area,
                         int thickness, QRect &frame)
{
    const auto changed = [&](QPoint p) {
        return area.contains(p) && focused.pixel(p) != unfocused.pixel(p);
    };
    frame = QRect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (changed({x, y}))
                frame |= QRect(x, y, 1, 1);
    if (frame.isEmpty())
        return QStringLiteral("the focus changes nothing");
    const QRect inside = frame.adjusted(thickness, thickness, -thickness, -thickness);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (changed({x, y}))
                return QStringLiteral("pixel %1,%2 changed inside the frame %3")
                    .arg(x)
                    .arg(y)
                    .arg(describe(frame));

    struct Side {
        const char *name;
        QPoint start;
        QPoint along;
        QPoint across;
        int length;
    };
    const Side sides[] = {
        {"top", frame.topLeft(), {1, 0}, {0, 1}, frame.width()},
        {"bottom", frame.bottomLeft(), {1, 0}, {0, -1}, frame.width()},
        {"left", frame.topLeft(), {0, 1}, {1, 0}, frame.height()},
        {"right", frame.topRight(), {0, 1}, {-1, 0}, frame.height()},
    };
    for (const Side &side : sides) {
        // Runs of dots and of gaps along the side; the first and last may be cut by a corner.
        QList<std::pair<bool, int>> runs; // dot or gap, length
        for (int i = 0; i < side.length; ++i) {
            int deep = 0;
            for (int k = 0; k < thickness; ++k)
                deep += changed(side.start + side.along * i + side.across * k);
            if (deep != 0 && deep != thickness)
                return QStringLiteral("%1 side %2 of %3 px deep at %4")
                    .arg(side.name)
                    .arg(deep)
                    .arg(thickness)
                    .arg(i);
            if (runs.isEmpty() || runs.last().first != (deep != 0))
                runs.append({deep != 0, 0});
            ++runs.last().second;
        }
        for (int r = 0; r < runs.size(); ++r) {
            const auto [dot, length] = runs[r];
            const bool end = r == 0 || r == runs.size() - 1;
            if (end ? length > thickness : length != thickness)
                return QStringLiteral("%1 side of %2: a %3 of %4 px at %5, %6 px expected")
                    .arg(side.name, describe(frame), dot ? "dot" : "gap")
                    .arg(length)
                    .arg(std::accumulate(runs.begin(), runs.begin() + r, 0,
                                         [](int sum, auto run) { return sum + run.second; }))
                    .arg(thickness);
        }
    }
    return {};
}
} // namespace

// The focus cue is one dotted rectangle on every control, drawn on whole device pixels at any
// scale factor (the test runs once per factor, set through QT_SCALE_FACTOR): round an option's
// caption, round the button's caption inside its face, round a slider outside it, where its thumb
// cannot cover it.
class FocusFrameTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void optionFrameSurroundsTheCaptionOnly_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("option");
        for (int group = 0; group < int(kOptionCounts.size()); ++group)
            for (int option = 0; option < kOptionCounts[group]; ++option)
                QTest::addRow("RadioGroup%d, option %d", group + 1, option) << group << option;
    }

    // Every caption, reached by Tab and then the arrow keys.
    void optionFrameSurroundsTheCaptionOnly()
    {
        QFETCH(int, group);
        QFETCH(int, option);
        TRadioGroup *options = optionGroups(*form_)[group];
        const int count = int(options->Items().size());
        const QList<int> downs((option - options->ItemIndex() + count) % count, Qt::Key_Down);
        QImage focused;
        QImage unfocused;
        grabAroundKeyboardFocus(options, downs, focused, unfocused);
        if (QTest::currentTestFailed())
            return;

        // A caption fills nearly all its row: the frame may reach a little past it.
        QRadioButton *button = options->Button(option);
        const QRect own = pixelsOf(button, window(), ratio());
        const int reach = int(std::ceil(2 * ratio()));
        QRect frame;
        const QString fault = dottedFrameFault(
            focused, unfocused, own.adjusted(0, -reach, 0, reach), thickness(), frame);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        // The caption begins where the style puts the option's contents; the mark is left of it.
        QStyleOptionButton style;
        style.initFrom(button);
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, button);
        const int captionLeft = button->mapTo(window(), contents.topLeft()).x();
        const int split = int(std::floor(captionLeft * ratio()));
        const QRgb background = options->Widget()->palette().color(QPalette::Window).rgb();
        // In the rows the option has to itself: a neighbour's descender may reach a shared row.
        const QRect rows = wholeRowsOf(button, window(), ratio());
        const QRect caption =
            inkIn(unfocused, rows.adjusted(split - rows.left(), 0, 0, 0), background);
        const QRect mark =
            inkIn(unfocused, rows.adjusted(0, 0, split - rows.right() - 1, 0), background);
        const QString shapes = QStringLiteral("frame %1, caption %2, mark %3")
                                   .arg(describe(frame), describe(caption), describe(mark));
        QVERIFY2(!caption.isEmpty() && !mark.isEmpty(), qPrintable(shapes));
        const int t = thickness();
        QVERIFY2(frame.adjusted(t, t, -t, -t).contains(caption), qPrintable(shapes));
        QVERIFY2(frame.left() > mark.right(), qPrintable(shapes));
    }

    void sliderFrameIsWholeAtEitherEnd_data()
    {
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("key");
        for (int slider = 1; slider <= 3; ++slider) {
            QTest::addRow("TrackBar%d at its minimum", slider) << slider << int(Qt::Key_Home);
            QTest::addRow("TrackBar%d at its maximum", slider) << slider << int(Qt::Key_End);
        }
    }

    // Wherever the thumb stands, the frame runs dotted all round the slider, clear of it.
    void sliderFrameIsWholeAtEitherEnd()
    {
        QFETCH(int, slider);
        QFETCH(int, key);
        TTrackBar *bar = slider == 1   ? form_->TrackBar1
                         : slider == 2 ? form_->TrackBar2
                                       : form_->TrackBar3;
        QImage focused;
        QImage unfocused;
        grabAroundKeyboardFocus(bar, {key}, focused, unfocused);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(bar->Position(), key == Qt::Key_Home ? bar->Min() : bar->Max());

        const QRect own = pixelsOf(bar->Widget(), window(), ratio());
        const int margin = int(std::ceil(4 * ratio()));
        QRect frame;
        const QString fault = dottedFrameFault(
            focused, unfocused, own.adjusted(-margin, -margin, margin, margin), thickness(), frame);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const int t = thickness();
        QVERIFY2(
            frame.adjusted(t, t, -t, -t).contains(own),
            qPrintable(QStringLiteral("frame %1, slider %2").arg(describe(frame), describe(own))));
    }

    // Round the caption, inside the face and clear of its edges.
    void buttonFrameSurroundsTheCaption()
    {
        QWidget *button = form_->Button1->Widget();
        QImage focused;
        QImage unfocused;
        grabAroundKeyboardFocus(form_->Button1, {}, focused, unfocused);
        if (QTest::currentTestFailed())
            return;

        const QRect own = pixelsOf(button, window(), ratio());
        QRect frame;
        const QString fault = dottedFrameFault(focused, unfocused, own, thickness(), frame);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        const QRgb text = button->palette().color(QPalette::ButtonText).rgb();
        QRect caption;
        for (int y = own.top(); y <= own.bottom(); ++y)
            for (int x = own.left(); x <= own.right(); ++x)
                if (unfocused.pixel(x, y) == text)
                    caption |= QRect(x, y, 1, 1);
        const int t = thickness();
        const QString shapes = QStringLiteral("frame %1, caption %2, button %3")
                                   .arg(describe(frame), describe(caption), describe(own));
        QVERIFY2(frame.adjusted(t, t, -t, -t).contains(caption), qPrintable(shapes));
        QVERIFY2(own.adjusted(2 * t, 2 * t, -2 * t, -2 * t).contains(frame), qPrintable(shapes));
    }

private:
    QMainWindow *window() const { return form_->Window(); }
    qreal ratio() const { return window()->devicePixelRatio(); }
    int thickness() const { return std::max(1, int(std::floor(ratio() + 1e-6))); }

    QImage grabWindow() const
    {
        return window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Tab from the control before `control` in the tab order, then `keys`: the window grabbed
    // with the keyboard focus on the control, and again after Shift+Tab took it back.
    void grabAroundKeyboardFocus(TControl *control, const QList<int> &keys, QImage &focused,
                                 QImage &unfocused)
    {
        const std::vector<TControl *> order = tabOrder(*form_);
        const auto at = std::find(order.begin(), order.end(), control);
        QVERIFY(at != order.end());
        TControl *before = at == order.begin() ? order.back() : *(at - 1);
        before->FocusTarget()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), before->FocusTarget());
        pressKey(*form_, Qt::Key_Tab);
        for (int key : keys)
            pressKey(*form_, key);
        QCOMPARE(QApplication::focusWidget(), control->FocusTarget());
        focused = grabWindow();
        pressKey(*form_, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), before->FocusTarget());
        unfocused = grabWindow();
    }
};

TIRVEL_UI_TEST_MAIN(FocusFrameTest)
#include "focus_frame_test.moc"
