#include "Unit1.h"
#include "form/TApplication.h"

#include "platform/StartFailure.h"

#include <exception>
#include <new>
#include <string>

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
        // Where the window cannot be made at all, one line tells why, instead of an abort on an
        // exception no one caught.
        EndStart("cannot start: not enough memory");
    } catch (const std::exception &error) {
        EndStart(std::string("cannot start: ") + error.what());
    }
}
