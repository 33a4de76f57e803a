#pragma once

// Ends the process at once with `code`: the C streams are flushed, and no destructor or exit
// handler runs. In a build with the leak sanitizer its check runs first, so a process that ends
// this way is still checked for leaks.
[[noreturn]] void QuickExit(int code);
