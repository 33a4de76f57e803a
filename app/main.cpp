#include "Unit1.h"
#include "form/TApplication.h"

int main(int argc, char *argv[])
{
    // The application object keeps the program's name alone: the program takes no command line.
    TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(Tirvel2);
    return application.Run();
}
