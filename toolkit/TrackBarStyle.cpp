/*
 * Adjusts three answers of the underlying style for sliders (thumb length, hit testing and handle
 * position) and passes the rest through unchanged. Widgets share the one object that instance()
 * returns.
 */
#include "TrackBarStyle.h"

#include <QApplication>
#include <QStyleOptionComplex>

namespace {
constexpr int kThumbLength = 10;
} // namespace

TrackBarStyle *TrackBarStyle::instance() {
    // Created at the first call, which has to come after the QApplication exists, or qApp is null
    // and the style gets no parent.
    static TrackBarStyle *style = [] {
        auto *s = new TrackBarStyle;
        s->setParent(qApp); // lives as long as the widgets that use it
        return s;
    }();
    return style;
}

int TrackBarStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                               const QWidget *widget) const {
    if (metric == PM_SliderLength)
        return kThumbLength;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QStyle::SubControl TrackBarStyle::hitTestComplexControl(ComplexControl control,
                                                        const QStyleOptionComplex *option,
                                                        const QPoint &pos,
                                                        const QWidget *widget) const {
    SubControl hit = QProxyStyle::hitTestComplexControl(control, option, pos, widget);
    // Only a miss inside the control becomes a groove hit, so a click the base style places on the
    // thumb remains a thumb hit.
    if (control == CC_Slider && hit == SC_None && option->rect.contains(pos))
        return SC_SliderGroove;
    return hit;
}

QRect TrackBarStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                    SubControl sub, const QWidget *widget) const {
    // moveTop shifts the handle without changing its height: 15 pixels high with its top at -1, it
    // moves to 0 and its bottom from 13 to 14.
    QRect rect = QProxyStyle::subControlRect(control, option, sub, widget);
    // Keep the thumb inside the control so it is not drawn cut off at the top.
    if (control == CC_Slider && sub == SC_SliderHandle && rect.top() < option->rect.top())
        rect.moveTop(option->rect.top());
    return rect;
}
