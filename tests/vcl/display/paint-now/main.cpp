// Shows a window of the wait window's make, paints it with Update, later repaints a
// panel's new caption with Repaint, and in between never looks at the queue: the script
// beside it reads the X server's pixels meanwhile. (Under wine a window's pixels sit in a surface of wine's own until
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
    auto* status = new TPanel(form); // the status panel of the window under it
    status->SetParent(panel);
    status->SetBounds(4, 4, 240, 20);
    status->SetBevelOuter(TBevelCut::bvNone);
    status->SetVisible(false);
    status->Font()->SetColor(RGBColor(255, 0, 0));
    status->Font()->SetHeight(-16);
    status->Font()->SetBold(true);
    image->Picture()->Assign(240, 50, std::vector<std::uint32_t>(240 * 50, 0xFF3366CCu));
    form->Show();
    form->Update();
    std::printf("shown\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    status->SetVisible(true);
    status->SetCaption("WWWWWW");
    status->Repaint();
    std::printf("repainted\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    return 0;
}
