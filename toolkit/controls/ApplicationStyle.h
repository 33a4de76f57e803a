#pragma once

#include <QProxyStyle>

// The application's style: the platform's, except that
// - the menu bar's overflow-button icon is loaded only when it is first drawn (DeferredIcon.h);
// - a menu bar item selected from the keyboard (F10 or Alt) is drawn in the highlight colours,
//   as one whose list is open is. The base style marks it only while its list is open, so the
//   user would not see which item the keys act on;
// - the menu bar draws no line of its own along its bottom edge;
// - an option's text starts the label spacing after the whole of its mark, on every Qt release
//   (some start it a pixel nearer).
class ApplicationStyle : public QProxyStyle {
public:
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                       const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};
