// A control's hint is its tooltip while ShowHint is on, follows a new text, and goes when
// ShowHint goes off.
#include "NativeLook.h"
#include "VclFixture.h"

#include <optional>

namespace {

TEST_F(VclTest, HintIsTheTooltipWhileShowHintIsOn)
{
    auto* button = place<TButton>(form, 10, 10, 60, 20);
    auto* box = place<TCheckBox>(form, 10, 40, 100, 17);
    button->SetHint("Checks every box");
    box->SetHint("Backups");
    box->SetShowHint(true);
    form->Show();
    EXPECT_EQ(look::hint(*button), std::nullopt);
    EXPECT_EQ(look::hint(*box), std::optional<std::string>("Backups"));
    button->SetShowHint(true);
    EXPECT_EQ(look::hint(*button), std::optional<std::string>("Checks every box"));
    button->SetHint("Unchecks every box");
    EXPECT_EQ(look::hint(*button), std::optional<std::string>("Unchecks every box"));
    button->SetShowHint(false);
    EXPECT_EQ(look::hint(*button), std::nullopt);
    EXPECT_EQ(look::hint(*box), std::optional<std::string>("Backups"));
}

} // namespace
