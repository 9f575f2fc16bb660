// The program: the application object, its one window, and the message loop.
#include "app/TApplication.h"
#include "app/U_Dorvane1.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    TForm1 window;
    window.show();
    return application.exec();
}
