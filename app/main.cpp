// Brushwick: clears a whole drive of leftover files.
#include "app/Program.h"
#include "vcl/Application.h"

int main()
{
    app::createWindows();
    Application->Run();
    return 0;
}
