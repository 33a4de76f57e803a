#pragma once

#include <QProxyStyle>

// The window's sliders are 13 px high: a sunken channel, a 10-px thumb that points down at a row
// of ticks, one tick per value. Stock styles draw a 15-px handle there, cut off, and only answer
// clicks in the top rows; this style draws the classic shape within the height and treats the
// whole control as the channel, so a click on the ticks pages too. It draws no focus cue: that is
// a frame around the slider, whose margin this style gives.
class TrackBarStyle : public QProxyStyle {
public:
    static TrackBarStyle *instance();

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const override;
};
