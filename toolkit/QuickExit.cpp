/*
 * Ends the process at once, flushing stdio itself because _Exit need not.
 */
#include "QuickExit.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define TIRVEL_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIRVEL_LEAK_CHECK 1
#endif
#endif

#ifdef TIRVEL_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

void QuickExit(int code)
{
    std::fflush(nullptr);
#ifdef TIRVEL_LEAK_CHECK
    // _Exit skips the exit handlers, where the leak check would otherwise run.
    __lsan_do_leak_check();
#endif
    std::_Exit(code);
}
