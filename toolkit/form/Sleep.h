#pragma once

#include <chrono>
#include <functional>

// Holds the calling thread for the given number of milliseconds. Pauses that follow one another
// closely are paced on one grid: each ends a period after the previous one ended, so the work done
// between them, and any stall, does not add up over a run of pauses.
void Sleep(unsigned milliseconds);

// A caller that comes back later than this after a pause has ended starts a fresh grid; up to it,
// a stall (a slow repaint, a busy machine) is made up by the pauses that follow.
inline constexpr std::chrono::milliseconds kPauseCatchUpWindow{50};

// What Sleep does instead of waiting, for tests that count the pauses or must not spend real
// time in them. An empty hook restores the real wait.
using PauseHook = std::function<void(unsigned milliseconds)>;
void SetPauseHook(PauseHook hook);
