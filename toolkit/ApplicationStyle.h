#pragma once

#include <QProxyStyle>

// The application's style: the platform's, except that standard icons are only loaded when they
// are first drawn. The menu bar asks for its overflow-button icon when it is built, and loading
// that icon makes Qt open all its image-format plugins at start-up, for a button a fixed-size
// window never shows.
class ApplicationStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                       const QWidget *widget) const override;
};
