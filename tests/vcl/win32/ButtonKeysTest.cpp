// Win32 only: the focused push button is the default one, so Enter clicks it (the
// platform's buttons do), and the default frame moves with the focus.
#include "VclFixture.h"

#include <windows.h>

namespace {

bool isDefault(TButton& button)
{
    return (SendMessageW(reinterpret_cast<HWND>(button.Handle()), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
}

TEST_F(VclTest, EnterClicksTheFocusedButtonOnly)
{
    auto* all = place<TButton>(form, 10, 10, 60, 20);
    auto* none = place<TButton>(form, 80, 10, 60, 20);
    all->SetCaption("&All");
    none->SetCaption("&None");
    int allClicks = 0, noneClicks = 0;
    all->OnClick = [&](TObject*) { ++allClicks; };
    none->OnClick = [&](TObject*) { ++noneClicks; };
    form->Show();
    probe.pressKey(*none, ProbeKey::Enter);
    EXPECT_EQ(noneClicks, 1);
    EXPECT_EQ(allClicks, 0);
    EXPECT_TRUE(isDefault(*none));
    EXPECT_FALSE(isDefault(*all));
    probe.pressKey(*all, ProbeKey::Enter);
    EXPECT_EQ(allClicks, 1);
    EXPECT_EQ(noneClicks, 1);
    EXPECT_FALSE(isDefault(*none));
}

} // namespace
