#include "Sleep.h"

#include <chrono>
#include <thread>

void Sleep(unsigned milliseconds)
{
    using Clock = std::chrono::steady_clock;
    thread_local Clock::time_point lastDeadline;
    const auto period = std::chrono::milliseconds(milliseconds);
    const auto now = Clock::now();
    // Chain onto the previous pause only while the caller is keeping up with it.
    const bool chained = now - lastDeadline < period;
    lastDeadline = (chained ? lastDeadline : now) + period;
    std::this_thread::sleep_until(lastDeadline);
}
