// Shows a window of the wait window's make, paints it with Update and then neither looks
// at the queue nor paints again for a while: the script beside it reads the X server's
// pixels meanwhile. (Under wine a window's pixels sit in a surface of wine's own until
// they are handed to the X server; what GDI reads back may come from that surface.)
#include "vcl/Vcl.h"

#include <chrono>
#include <cstdio>
#include <thread>

int main()
{
    auto* form = new TForm(nullptr);
    form->SetBorderStyle(TFormBorderStyle::bsNone);
    form->SetBorderIcons(0);
    form->SetBounds(150, 120, 248, 58);
    form->SetClientSize(248, 58);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(0, 0, 248, 58);
    auto* image = new TImage(form);
    image->SetParent(panel);
    image->SetBounds(4, 4, 240, 50);
    image->Picture()->Assign(240, 50, std::vector<std::uint32_t>(240 * 50, 0xFF3366CCu));
    form->Show();
    form->Update();
    std::printf("shown\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(4));
    return 0;
}
