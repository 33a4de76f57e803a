#pragma once

#include <QProxyStyle>

// The application's style: the platform's, except that
// - standard icons are only loaded when they are first drawn. The menu bar asks for its
//   overflow-button icon when it is built, and loading that icon makes Qt open all its
//   image-format plugins at start-up, for a button a fixed-size window never shows;
// - a menu bar item selected from the keyboard (F10 or Alt) is drawn in the highlight colours,
//   as one whose list is open is. The base style marks it only while its list is open, so the
//   user would not see which item the keys act on.
class ApplicationStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                       const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};
