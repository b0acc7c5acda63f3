// brushwick_windows --list                 names and captions of the program's windows
// brushwick_windows --grab NAME OUT.png    shows one and draws it to a PNG (Qt)
// brushwick_windows --show NAME            shows one until it is closed (for import)
// NAME "warning": the warning box the drive button asks first.
// brushwick_windows --over-main NAME       the main window, and that one over it as the
//                                          program shows it, until closed
//
// The program's own four windows, made as the program makes them; the report holds a few
// lines and its summary, as after a sweep, so that there is something to look at. Nothing
// is swept and nothing is saved.
#include "SampleWindows.h"

#include "app/Program.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "app/Unit3.h"
#include "app/Unit4.h"
#include "engine/SweepTexts.h"

#include <cstdio>
#include <cstring>

namespace {

void fillReport()
{
    struct Line {
        const char* path;
        long size;
    };
    const Line lines[] = {
        {"C:\\Documents\\letter.bak", 18432},
        {"C:\\Temp\\~DF1234.TMP", 1536},
        {"C:\\Games\\Pinball\\README.TXT", 4210},
        {"C:\\Downloads\\tool\\FILE_ID.DIZ", 312},
        {"C:\\Downloads\\tool\\info.nfo", 2048},
        {"C:\\swap.swp", 1048576},
        {"C:\\Work\\report.old", 77},
        {"C:\\Work\\draft.$$$", 0},
    };
    long count = 0, bytes = 0;
    for (const Line& line : lines) {
        Brushwick->SweepOutputs().addReportLine(engine::reportLine(line.path, line.size));
        ++count;
        bytes += line.size;
    }
    Brushwick->SweepOutputs().setReportStatus(engine::summaryText(count, bytes));
}

} // namespace

int main(int argc, char** argv)
{
    // The main window's close query would save the boxes: these windows save nothing.
    app::createWindows();
    Brushwick->OnCloseQuery = [](TObject*, bool& canClose) { canClose = true; };
    fillReport();
    struct Named {
        const char* name;
        TForm* form;
    };
    const Named windows[] = {{"main", Brushwick}, {"report", List}, {"about", FAbout}, {"wait", FWait}};
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const Named& w : windows)
            std::printf("%s\t%s\n", w.name, w.form->Caption().c_str());
        std::printf("warning\tWarning\n");
        return 0;
    }
    bool grab = argc == 4 && std::strcmp(argv[1], "--grab") == 0;
    bool show = argc == 3 && std::strcmp(argv[1], "--show") == 0;
    bool overMain = argc == 3 && std::strcmp(argv[1], "--over-main") == 0;
    if (!grab && !show && !overMain) {
        std::fprintf(stderr, "usage: %s --list | --grab NAME OUT.png | --show NAME | --over-main NAME\n", argv[0]);
        return 2;
    }
    if (std::strcmp(argv[2], "warning") == 0) {
        // The program's own text (app/Unit1.cpp).
        const char* text = "All files maching choosen types will be deleted from your drive.\rAre you agree ?";
        if (grab && !grabNextBoxToPng(argv[3])) {
            std::fprintf(stderr, "this back end cannot draw a window itself: use --show and import\n");
            return 1;
        }
        WarningYesNo("Warning", text);
        return 0;
    }
    for (const Named& w : windows) {
        if (std::strcmp(w.name, argv[2]) != 0)
            continue;
        if (overMain) {
            Brushwick->Show();
            if (w.form == FWait) {
                FWait->Show(); // not modal: the program shows it while it sweeps
                Application->Run();
            } else if (w.form != Brushwick) {
                w.form->ShowModal();
            } else {
                Application->Run();
            }
            return 0;
        }
        if (show) {
            if (w.form == Brushwick) {
                Application->Run();
            } else {
                w.form->ShowModal();
            }
            return 0;
        }
        w.form->Show();
        Application->ProcessMessages();
        if (!grabWindowToPng(*w.form, argv[3])) {
            std::fprintf(stderr, "this back end cannot draw a window itself: use --show and import\n");
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "no window named %s\n", argv[2]);
    return 2;
}
