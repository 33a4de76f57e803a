#pragma once

// Holds the calling thread for the given number of milliseconds. Pauses that follow one another
// closely are paced on one grid: each ends a period after the previous one ended, so the work done
// between them, and any stall, does not add up over a run of pauses.
void Sleep(unsigned milliseconds);
