/*
 * Writes the line and leaves through std::_Exit, with stderr flushed by hand.
 */
#include "platform/StartFailure.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

void EndStart(const std::string &line)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}
