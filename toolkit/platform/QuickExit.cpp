/*
 * Leaves the process through std::_Exit, so what a normal exit does for streams and the leak check
 * is done by hand first.
 */
#include "platform/QuickExit.h"

#include "platform/AddressSanitizer.h"
#include "platform/WaylandRaces.h"

#include <cstdio>
#include <cstdlib>

#ifdef TIRVEL_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

void QuickExit(int code)
{
    std::fflush(nullptr);
#ifdef TIRVEL_ADDRESS_SANITIZER
    __lsan_do_leak_check();
#endif
    std::_Exit(code);
}

int FinishProcess(int code)
{
    if (SkipWaylandTeardown())
        QuickExit(code);
    return code;
}
