#include "platform/WaylandRaces.h"

#include "platform/WindowSystem.h"

#include <QtGlobal>

namespace {
#ifdef TIRVEL_WITHOUT_WAYLAND_RACE_GUARDS
constexpr bool kGuarded = false;
#else
constexpr bool kGuarded = true;
#endif
} // namespace

bool SkipWaylandTeardown()
{
    // Shown on every release measured: Qt 6.4, 6.8 and 6.11.
    return kGuarded && OnWayland();
}

bool AwaitWaylandFrameReports()
{
    // Shown on Qt 6.4. From 6.8 on the event thread takes the window's frame lock and leaves a
    // callback the window has freed alone; the releases between are not measured and wait.
    return kGuarded && QT_VERSION < QT_VERSION_CHECK(6, 8, 0) && OnWayland();
}
