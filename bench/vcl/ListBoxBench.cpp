// How long a million report lines take to add, to show, and to scroll: the list must stay
// immediate however long the sweep's report is.
#include "vcl/Vcl.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0); // no display needed unless one is asked for
    int lines = argc > 1 ? std::atoi(argv[1]) : 1000000;

    TForm form(nullptr);
    form.SetClientSize(640, 250);
    auto* list = new TListBox(&form);
    list->SetParent(&form);
    list->SetAlign(TAlign::alClient);
    list->SetSorted(true);
    list->Font()->SetName("Courier New");
    list->SetItemHeight(14);
    form.Show();
    Application->ProcessMessages();

    auto start = std::chrono::steady_clock::now();
    char line[128];
    for (int i = 0; i < lines; ++i) {
        // Scattered keys, as the paths of a sweep come in directory order, not sorted.
        unsigned key = unsigned(i) * 2654435761u;
        std::snprintf(line, sizeof line, "C:\\dir%03u\\file%010u.tmp%*s%12d", key % 1000, key, 40, "", i);
        list->Items()->Add(line);
    }
    double add = msSince(start);

    start = std::chrono::steady_clock::now();
    list->Repaint(); // the first showing sorts the lines in
    double show = msSince(start);

    start = std::chrono::steady_clock::now();
    for (int step = 0; step < 100; ++step) {
        list->SetTopIndex((lines / 100) * step);
        list->Repaint();
    }
    double scroll = msSince(start) / 100;

    // A second sweep's worth of lines into the full, shown list, then one showing.
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10000; ++i) {
        std::snprintf(line, sizeof line, "C:\\again\\file%06d.tmp", i);
        list->Items()->Add(line);
    }
    double addMore = msSince(start);
    start = std::chrono::steady_clock::now();
    list->Repaint();
    double showMore = msSince(start);

    std::printf("lines %d\nadd all %.1f ms (%.3f us/line)\nfirst show %.1f ms\nscroll+paint %.2f ms/step\n"
                "10000 more lines into the full list %.1f ms, then shown %.1f ms\n",
                lines, add, add * 1000 / lines, show, scroll, addMore, showMore);
    return 0;
}
