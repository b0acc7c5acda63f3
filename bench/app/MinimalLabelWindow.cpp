// For information beside the start-up benchmark's reference: the minimal window with one
// line of text in it (a label), so the table shows what the first use of fonts costs
// (the font configuration read, a face opened, its glyphs rendered) on this machine.
#include "FirstPaintExit.h"

#include <QLabel>

int main(int argc, char** argv)
{
    auto entered = std::chrono::steady_clock::now();
    QApplication application(argc, argv);
    QWidget window;
    window.resize(547, 258);
    QLabel label("Select the drive to clear of leftover files:", &window);
    label.move(8, 8);
    FirstPaintExit exitAtPaint(entered);
    application.installEventFilter(&exitAtPaint);
    window.show();
    return application.exec();
}
