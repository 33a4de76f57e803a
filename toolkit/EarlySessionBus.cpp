#include "EarlySessionBus.h"

#ifdef TIRVEL_SESSION_BUS
#include <QDBusConnection>
#endif

EarlySessionBus::EarlySessionBus()
{
#ifdef TIRVEL_SESSION_BUS
    // Qt keeps the connection as the process's session bus; whoever asks next gets it.
    thread_ = std::thread([] { QDBusConnection::sessionBus(); });
#endif
}

EarlySessionBus::~EarlySessionBus()
{
    if (thread_.joinable())
        thread_.join();
}
