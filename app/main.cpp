#include "TApplication.h"
#include "Unit1.h"

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(Tirvel2);
    return application.Run();
}
