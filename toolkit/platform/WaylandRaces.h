#pragma once

// Qt's Wayland client races with its own event threads in two places, which the program steps
// round on the Qt releases where they happen. Both are false off Wayland, and in a build made to
// reproduce the races (TIRVEL_WAYLAND_RACE_GUARDS=OFF, bench/wayland_races).

// Whether the process must end without Qt's teardown of its connection to the compositor
// (FinishProcess in QuickExit.h): Qt stops an event thread that waits for a read the main thread
// has prepared and will not do, and then waits for that thread, so the process hangs at its end.
bool SkipWaylandTeardown();

// Whether a window must wait for the report of its last frame before it goes (FinalFrame.h):
// Qt's event thread frees the frame's callback on the report without the lock under which the
// main thread frees it when the window is hidden or destroyed, so the two can free it twice.
bool AwaitWaylandFrameReports();
