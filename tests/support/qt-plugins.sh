# Sourced by the runners and tests that need Qt's Wayland platform plugin.
# qt_wayland_installed: whether it is in TIRVEL_QT_PLATFORMS, Qt's platform plugin folder (the
# build tells it; where nothing is told, it is taken to be there). Its file name is
# libqwayland-generic.so up to Qt 6.9, from qt6-wayland, and libqwayland.so from 6.10 on, where
# Qt's base holds the Wayland client.
qt_wayland_installed() {
    [ -z "${TIRVEL_QT_PLATFORMS:-}" ] || [ -e "$TIRVEL_QT_PLATFORMS/libqwayland-generic.so" ] ||
        [ -e "$TIRVEL_QT_PLATFORMS/libqwayland.so" ]
}
