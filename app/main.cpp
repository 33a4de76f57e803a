#include "Unit1.h"
#include "form/TApplication.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

namespace {
// Where the window cannot be made at all (no memory left for it, say), one line tells why and the
// process ends with 1, instead of aborting on an exception no one caught.
[[noreturn]] void endStart(const char *reason)
{
    std::fprintf(stderr, "%s: cannot start: %s\n", program_invocation_short_name, reason);
    std::fflush(stderr);
    std::_Exit(1);
}
} // namespace

int main(int argc, char *argv[])
{
    try {
        // The application object keeps the program's name alone: the program takes no command
        // line.
        TApplication application(argc, argv);
        application.Initialize();
        application.CreateForm(Tirvel2);
        return application.Run();
    } catch (const std::bad_alloc &) {
        endStart("not enough memory");
    } catch (const std::exception &error) {
        endStart(error.what());
    }
}
