#include "form/Sleep.h"

#include <chrono>
#include <thread>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {
// Linux lets a sleeping thread wake up to 50 us past its time (the timer slack), so that wake-ups
// can be merged. A pause is a deadline: for its length the slack is cut to the least there is.
class PreciseWakeUp {
public:
#ifdef __linux__
    PreciseWakeUp()
        : slack_(prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0))
    {
        if (slack_ > 1)
            prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    }
    ~PreciseWakeUp()
    {
        if (slack_ > 1)
            prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(slack_), 0, 0, 0);
    }

private:
    int slack_;
#endif
};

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
    lastDeadline = (chained ? lastDeadline : now) + std::chrono::milliseconds(milliseconds);
    const PreciseWakeUp precise;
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
