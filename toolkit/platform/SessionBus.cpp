#include "platform/SessionBus.h"

#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {
bool isEmpty(const char *value)
{
    return value == nullptr || *value == '\0';
}

// The test libdbus makes before it takes $XDG_RUNTIME_DIR/bus: a socket of the user's own.
bool userBusInRuntimeFolder()
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (isEmpty(runtime))
        return false;
    const std::string bus = std::string(runtime) + "/bus";
    struct stat status;
    return lstat(bus.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == getuid();
}
} // namespace

void KeepSessionBusFromLaunching()
{
    if (isEmpty(std::getenv("DBUS_SESSION_BUS_ADDRESS")) && !userBusInRuntimeFolder())
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}
