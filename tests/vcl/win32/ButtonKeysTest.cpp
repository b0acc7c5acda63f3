// Win32 only: the focused push button is the default one (the platform's dialog manager
// sends it Enter), and the default frame moves with the focus. Enter itself: EnterKeyTest.
#include "VclFixture.h"

#include <windows.h>

namespace {

bool isDefault(TButton& button)
{
    return (SendMessageW(reinterpret_cast<HWND>(button.Handle()), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
}

TEST_F(VclTest, DefaultFrameFollowsTheFocusedButton)
{
    auto* all = place<TButton>(form, 10, 10, 60, 20);
    auto* none = place<TButton>(form, 80, 10, 60, 20);
    all->SetCaption("&All");
    none->SetCaption("&None");
    form->Show();
    probe.pressKey(*none, ProbeKey::Enter);
    EXPECT_TRUE(isDefault(*none));
    EXPECT_FALSE(isDefault(*all));
    probe.pressKey(*all, ProbeKey::Enter);
    EXPECT_TRUE(isDefault(*all));
    EXPECT_FALSE(isDefault(*none));
}

} // namespace
