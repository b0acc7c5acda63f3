// Enter on a focused push button clicks it, and that button alone, as the platform's
// buttons do; the default frame moves with the focus, so the user sees which one Enter
// clicks.
#include "VclFixture.h"

namespace {

TEST_F(VclTest, EnterClicksTheFocusedButtonOnly)
{
    auto* all = place<TButton>(form, 10, 10, 60, 20);
    auto* none = place<TButton>(form, 80, 10, 60, 20);
    auto* box = place<TCheckBox>(form, 10, 40, 100, 17);
    all->SetCaption("&All");
    none->SetCaption("&None");
    int allClicks = 0, noneClicks = 0;
    all->OnClick = [&](TObject*) { ++allClicks; };
    none->OnClick = [&](TObject*) { ++noneClicks; };
    form->Show();
    probe.pressKey(*none, ProbeKey::Enter);
    EXPECT_EQ(noneClicks, 1);
    EXPECT_EQ(allClicks, 0);
    EXPECT_TRUE(probe.defaultFrame(*none));
    EXPECT_FALSE(probe.defaultFrame(*all));
    probe.pressKey(*all, ProbeKey::Enter);
    EXPECT_EQ(allClicks, 1);
    EXPECT_EQ(noneClicks, 1);
    EXPECT_TRUE(probe.defaultFrame(*all));
    EXPECT_FALSE(probe.defaultFrame(*none));
    // Enter elsewhere clicks no button: none is the window's default, none wears the frame.
    probe.pressKey(*box, ProbeKey::Enter);
    EXPECT_EQ(allClicks, 1);
    EXPECT_EQ(noneClicks, 1);
    EXPECT_FALSE(probe.defaultFrame(*all));
    EXPECT_FALSE(probe.defaultFrame(*none));
}

} // namespace
