// The start-up benchmark's reference: a minimal Qt Widgets program that shows one empty
// window of the main window's client size and ends at once after its first paint.
#include "FirstPaintExit.h"

int main(int argc, char** argv)
{
    auto entered = std::chrono::steady_clock::now();
    QApplication application(argc, argv);
    QWidget window;
    window.resize(547, 258);
    FirstPaintExit exitAtPaint(entered);
    application.installEventFilter(&exitAtPaint);
    window.show();
    return application.exec();
}
