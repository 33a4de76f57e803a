#include "platform/StartFolder.h"

#include <unistd.h>

void LeaveStartFolder()
{
    // Where even that fails, the process stays where it is, as it did before.
    [[maybe_unused]] const bool left = chdir("/") == 0;
}
