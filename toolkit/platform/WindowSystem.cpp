/*
 * Detects Wayland by the prefix of Qt's platform name, which is empty before QGuiApplication
 * exists.
 */
#include "platform/WindowSystem.h"

#include <QGuiApplication>

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
