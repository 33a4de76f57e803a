/*
 * Sends each pause to the installed hook or, without one, to a deadline kept per thread.
 */
#include "Sleep.h"

#include <chrono>
#include <thread>

namespace toolkit {

namespace {
PauseHook &pauseHook()
{
    static PauseHook hook;
    return hook;
}

void waitOnGrid(unsigned milliseconds)
{
    using Clock = std::chrono::steady_clock;
    thread_local Clock::time_point lastDeadline;
    const auto now = Clock::now();
    const bool chained = now - lastDeadline < kPauseCatchUpWindow;
    // If the last deadline was 100 ms and a chained 10 ms pause starts at 103, it ends at 110, not
    // 113.
    lastDeadline = (chained ? lastDeadline : now) + std::chrono::milliseconds(milliseconds);
    std::this_thread::sleep_until(lastDeadline);
}
} // namespace

void Sleep(unsigned milliseconds)
{
    if (const PauseHook &hook = pauseHook())
        hook(milliseconds);
    else
        waitOnGrid(milliseconds);
}

void SetPauseHook(PauseHook hook)
{
    pauseHook() = std::move(hook);
}

} // namespace toolkit
