// The real program's start-up (app/main.cpp) that ends at once after the main window's
// first paint: the start-up benchmark times it against a minimal Qt window.
#include "FirstPaintExit.h"

#include "app/Program.h"
#include "vcl/Application.h"

int main()
{
    auto entered = std::chrono::steady_clock::now();
    app::createWindows();
    FirstPaintExit exitAtPaint(entered);
    qApp->installEventFilter(&exitAtPaint);
    Application->Run();
    return 1; // not reached: the first paint ends the process
}
