/*
 * Turns value_ into a QColor, reading it as a palette role when system_ is set and as packed RGB
 * otherwise.
 */
#include "base/TColor.h"

#include <QGuiApplication>

QColor TColor::ToQColor() const
{
    if (system_)
        return QGuiApplication::palette().color(QPalette::Active,
                                                static_cast<QPalette::ColorRole>(value_));
    return QColor::fromRgb(QRgb(value_));
}
