// vcl_sample_windows --list                 names and captions of the samples
// vcl_sample_windows --grab NAME OUT.png    shows one and draws it to a PNG (Qt)
// vcl_sample_windows --show NAME            shows one until it is closed (for import)
#include "SampleWindows.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    std::vector<SampleWindow> samples = buildSampleWindows();
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const auto& s : samples)
            std::printf("%s\t%s\n", s.name.c_str(), s.form->Caption().c_str());
        return 0;
    }
    bool grab = argc == 4 && std::strcmp(argv[1], "--grab") == 0;
    bool show = argc == 3 && std::strcmp(argv[1], "--show") == 0;
    if (!grab && !show) {
        std::fprintf(stderr, "usage: %s --list | --grab NAME OUT.png | --show NAME\n", argv[0]);
        return 2;
    }
    for (auto& s : samples) {
        if (s.name != argv[2])
            continue;
        if (show) {
            // Until the window is closed: the screenshot script closes it after its picture.
            s.form->ShowModal();
            return 0;
        }
        s.form->Show();
        Application->ProcessMessages();
        if (!grabWindowToPng(*s.form, argv[3])) {
            std::fprintf(stderr, "this back end cannot draw a window itself: use --show and import\n");
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "no sample window named %s\n", argv[2]);
    return 2;
}
