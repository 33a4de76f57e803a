#pragma once

// Ends the process at once with `code`: the C streams are flushed, and no destructor or exit
// handler runs. In a build with the leak sanitizer its check runs first, so a process that ends
// this way is still checked for leaks.
[[noreturn]] void QuickExit(int code);

// Returns `code` for main to return, after which Qt takes its connection to the window system
// down. On Wayland the process ends here with that code instead, as that teardown can hang
// (SkipWaylandTeardown). Ending the process closes the connection, and with it everything the
// compositor holds for the program.
int FinishProcess(int code);
