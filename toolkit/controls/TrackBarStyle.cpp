/*
 * Gives horizontal sliders their shape and their mouse geometry from one set of measures, so that
 * what is drawn and what answers a click agree. The slider asks for rectangles when it handles the
 * mouse and for drawing when it paints, and both paths place the thumb through thumbLeft. Vertical
 * sliders and other complex controls go on to the base style. One shared instance, made on first
 * use, serves its callers.
 */
#include "controls/TrackBarStyle.h"

#include "base/TColor.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionSlider>

namespace {
constexpr int kThumbLength = 10;
constexpr int kThumbShoulder = 5; // rows of the thumb's straight sides; the point takes 4 more
constexpr int kChannelTop = 2;
constexpr int kChannelHeight = 4;
// The first row under the thumb, whose tip ends at row 9; the ticks then take rows 10 to 12.
constexpr int kTickTop = 10;
constexpr int kTickLength = 3;

// Where the thumb's left edge stands for a value: the thumb travels the whole width.
int thumbLeft(const QStyleOptionSlider &slider, int value)
{
    // The span is the width less one thumb, so the thumb stays inside at both ends: in a slider
    // 110 wide with range 0 to 10, value 3 gives 30, or 70 when upside down. An empty range gives
    // the left edge.
    return slider.rect.left() +
           QStyle::sliderPositionFromValue(slider.minimum, slider.maximum, value,
                                           slider.rect.width() - kThumbLength, slider.upsideDown);
}

void drawChannel(QPainter &painter, const QStyleOptionSlider &slider)
{
    // Inset by half a thumb at each end, because the thumb's centre, not its edge, marks the
    // value.
    const QRect channel(slider.rect.left() + kThumbLength / 2, slider.rect.top() + kChannelTop,
                        slider.rect.width() - kThumbLength, kChannelHeight);
    painter.fillRect(channel, slider.palette.base());
    painter.setPen(slider.palette.color(QPalette::Dark));
    painter.drawLine(channel.topLeft(), channel.topRight());
    painter.drawLine(channel.topLeft(), channel.bottomLeft());
    // Drawn after the dark edges, so the two corners they share come out light.
    painter.setPen(slider.palette.color(QPalette::Light));
    painter.drawLine(channel.bottomLeft(), channel.bottomRight());
    painter.drawLine(channel.topRight(), channel.bottomRight());
}

void drawTicks(QPainter &painter, const QStyleOptionSlider &slider)
{
    // An interval of 0 would keep the loop below from ever advancing.
    const int interval = std::max(1, slider.tickInterval);
    const int top = slider.rect.top() + kTickTop;
    painter.setPen(slider.palette.color(QPalette::WindowText));
    for (int value = slider.minimum; value <= slider.maximum; value += interval) {
        // Half a thumb on from its left edge, the tick lines up with the right pixel of the
        // thumb's two-pixel tip.
        const int x = thumbLeft(slider, value) + kThumbLength / 2;
        painter.drawLine(x, top, x, top + kTickLength - 1);
    }
}

void drawThumb(QPainter &painter, const QStyleOptionSlider &slider)
{
    const int l = thumbLeft(slider, slider.sliderPosition);
    const int t = slider.rect.top();
    const int r = l + kThumbLength - 1;
    const int s = t + kThumbShoulder;
    const int tip = s + kThumbLength / 2 - 1;
    // Clockwise from the top left; the polylines below pick points by index, so the order matters.
    // With l = 30 and t = 0 the points are (30,0), (39,0), (39,5), (35,9), (34,9) and (30,5).
    const QPoint outline[] = {
        {l, t}, {r, t}, {r, s}, {l + kThumbLength / 2, tip}, {l + kThumbLength / 2 - 1, tip},
        {l, s}};
    const bool pressed = slider.state & QStyle::State_Sunken;
    painter.setPen(Qt::NoPen);
    painter.setBrush(pressed ? slider.palette.midlight() : slider.palette.button());
    painter.drawPolygon(outline, 6);
    painter.setPen(slider.palette.color(QPalette::Light));
    painter.drawPolyline(QPolygon({outline[4], outline[5], outline[0], outline[1]}));
    painter.setPen(slider.palette.color(QPalette::Shadow));
    painter.drawPolyline(QPolygon({outline[1], outline[2], outline[3]}));
}

// The focus frame stands outside the slider (OuterFocusFrame.h), with a clear pixel between: the
// thumb reaches every edge of the control, and a dotted line through the tick row would fuse the
// ticks into one bar.
constexpr int kFocusFrameMargin = 2;

const QStyleOptionSlider *asHorizontalSlider(const QStyleOptionComplex *option)
{
    // The cast gives null for an option of another type, so callers need just one null check for
    // that and for a vertical slider.
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    return slider && slider->orientation == Qt::Horizontal ? slider : nullptr;
}
} // namespace

TrackBarStyle *TrackBarStyle::instance()
{
    // The first call must come after the QApplication is created, or qApp is null and the style
    // gets no owner.
    static TrackBarStyle *style = [] {
        auto *s = new TrackBarStyle;
        s->setParent(qApp); // lives as long as the widgets that use it
        return s;
    }();
    return style;
}

int TrackBarStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                               const QWidget *widget) const
{
    if (metric == PM_SliderLength)
        return kThumbLength;
    if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
        return kFocusFrameMargin;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect TrackBarStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                    SubControl sub, const QWidget *widget) const
{
    const QStyleOptionSlider *slider = control == CC_Slider ? asHorizontalSlider(option) : nullptr;
    if (slider && sub == SC_SliderHandle)
        return QRect(thumbLeft(*slider, slider->sliderPosition), slider->rect.top(), kThumbLength,
                     kThumbShoulder + kThumbLength / 2);
    // QSlider maps a dragged position over the groove's width less the handle's. With the whole
    // rectangle as groove, that is the same span thumbLeft uses, so the thumb stays under the
    // pointer.
    if (slider && sub == SC_SliderGroove)
        return slider->rect;
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

void TrackBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                       QPainter *painter, const QWidget *widget) const
{
    const QStyleOptionSlider *slider = control == CC_Slider ? asHorizontalSlider(option) : nullptr;
    if (!slider) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->save();
    drawChannel(*painter, *slider);
    if (slider->tickPosition & QSlider::TicksBelow)
        drawTicks(*painter, *slider);
    // Last, so that the thumb covers the channel behind it.
    drawThumb(*painter, *slider);
    painter->restore();
}
