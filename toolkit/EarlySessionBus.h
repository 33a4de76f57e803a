#pragma once

#include <thread>

// The accessibility bridge and the menu bar's global-menu check each open the session bus while
// the window is built, and wait there for the bus's handshake. An EarlySessionBus opens it on a
// thread of its own meanwhile, so the connection is ready when they ask; create one once the
// application object exists and keep it while the fonts are read. It waits for its thread when
// it goes. Without Qt's D-Bus module it does nothing.
class EarlySessionBus {
public:
    EarlySessionBus();
    ~EarlySessionBus();

    EarlySessionBus(const EarlySessionBus &) = delete;
    EarlySessionBus &operator=(const EarlySessionBus &) = delete;

private:
    std::thread thread_;
};
