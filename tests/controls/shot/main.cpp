// Draws a form with a TDriveCombo whose list is open, so that a person can see each
// drive's icon and name as a user would. Not a test: run it and look at the picture.
//   drive_combo_shot OUT [kinds] [large]
//   OUT: a PNG on Linux, a BMP on Windows (no image encoder is linked there).
//   kinds: drives of every kind, not only the machine's own; large: the large icons.
#include "DriveComboShot.h"

#include "vcl/Peer.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: drive_combo_shot OUT [kinds] [large]\n");
        return 2;
    }
    bool kinds = false, large = false;
    for (int i = 2; i < argc; ++i) {
        kinds = kinds || std::strcmp(argv[i], "kinds") == 0;
        large = large || std::strcmp(argv[i], "large") == 0;
    }
    std::shared_ptr<void> drives = kinds ? showEveryDriveKind() : nullptr;

    TForm form(nullptr);
    form.SetCaption("Drive picker");
    form.SetBounds(40, 40, 360, 300);
    auto* combo = new TDriveCombo(&form);
    combo->SetParent(&form);
    combo->SetBounds(16, 16, 320, 24);
    if (large)
        combo->SetImageSize(isLarge);
    form.Show();
    combo->SelectDrive('C');
    for (int i = 0; i < 10; ++i) {
        vcl::backend().processMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!saveOpenDropDown(*combo, argv[1])) {
        std::fprintf(stderr, "drive_combo_shot: no picture taken\n");
        return 1;
    }
    std::printf("%s: %d drives\n", argv[1], combo->Items()->Count());
    return 0;
}
