#pragma once

#include <QProxyStyle>

// The layout's sliders are 13 px high with a 10-px thumb; the stock style draws a 15-px handle
// and only hit-tests the top rows, so a click on the ticks would do nothing. This style gives
// the thumb its length and makes the whole control answer a click in the channel.
class TrackBarStyle : public QProxyStyle {
public:
    static TrackBarStyle *instance();

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                     const QPoint &pos, const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override;
};
