// Ownership, parents, and the window made on first need.
#include "VclFixture.h"

#include "platform/DriveServices.h"

namespace {

// Checks who frees what, when native windows come into being, how font height is measured and how
// an image list treats a handle it did not create. Lifetimes are read from a label whose
// destructor appends its name to a log held by the test, so the log's order is the order of
// destruction. The label keeps only a reference, so the log must outlive each label that writes to
// it.
class Tracked : public TLabel {
public:
    Tracked(TComponent* owner, std::vector<std::string>& log, std::string name)
        : TLabel(owner),
          m_log(log),
          m_name(std::move(name))
    {
    }
    ~Tracked() override { m_log.push_back(m_name); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

TEST(ComponentsTest, OwnerFreesWhatItOwnsNewestFirst)
{
    std::vector<std::string> log;
    auto* owner = new TComponent(nullptr);
    new Tracked(owner, log, "first");
    auto* second = new Tracked(owner, log, "second");
    new Tracked(owner, log, "third");
    // Deleting a component by hand logs it at once. The owner then frees the two that remain,
    // newest first, which gives second, third, first and no second entry for the one already gone.
    delete second; // leaves its owner's list
    EXPECT_EQ(owner->ComponentCount(), 2);
    delete owner;
    EXPECT_EQ(log, (std::vector<std::string>{"second", "third", "first"}));
}

TEST_F(VclTest, ParentFreesItsChildControlsAndTheirWindows)
{
    std::vector<std::string> log;
    auto* panel = place<TPanel>(form, 0, 0, 100, 100);
    // Without an owner, the label can only be freed through its parent, so the log entry proves
    // that path alone.
    auto* label = new Tracked(nullptr, log, "label");
    label->SetParent(panel);
    form->Show();
    ASSERT_NE(label->Peer(), nullptr);
    delete panel;
    EXPECT_EQ(log, (std::vector<std::string>{"label"}));
    EXPECT_EQ(form->ControlCount(), 0);
}

TEST_F(VclTest, WindowIsMadeOnFirstNeedParentsFirst)
{
    auto* panel = place<TPanel>(form, 0, 0, 200, 100);
    auto* box = place<TCheckBox>(panel, 5, 5, 80, 17);
    auto* label = place<TLabel>(panel, 5, 30, 80, 13);
    EXPECT_FALSE(form->HandleAllocated());
    EXPECT_FALSE(box->HandleAllocated());
    // Asking the innermost control is enough: the form and the panel must get their windows first,
    // because the box's window needs a parent window.
    box->HandleNeeded();
    EXPECT_TRUE(form->HandleAllocated());
    EXPECT_TRUE(panel->HandleAllocated());
    EXPECT_TRUE(box->HandleAllocated());
    EXPECT_NE(label->Peer(), nullptr);  // with its parent's window
    EXPECT_FALSE(probe.visible(*form)); // made, not shown
}

TEST_F(VclTest, ControlWithoutParentCannotMakeAWindow)
{
    TCheckBox orphan(nullptr);
    EXPECT_THROW(orphan.HandleNeeded(), std::logic_error);
}

TEST_F(VclTest, RecreateWndRemakesChildrenWithTheirState)
{
    auto* panel = place<TPanel>(form, 0, 0, 200, 100);
    auto* box = place<TCheckBox>(panel, 5, 5, 80, 17);
    box->SetCaption("Swap");
    box->SetChecked(true);
    form->Show();
    panel->RecreateWnd();
    EXPECT_TRUE(box->HandleAllocated());
    // State is read from the native control, not from the box's own fields, which would hold the
    // values even if the new window had not received them.
    EXPECT_TRUE(probe.checked(*box));
    EXPECT_EQ(probe.text(*box), "Swap");
    EXPECT_EQ(probe.bounds(*box), Bounds(5, 5, 80, 17));
}

TEST_F(VclTest, MeasuringCanvasReportsTheFontsHeight)
{
    TCanvas small;
    small.Font()->SetHeight(-11);
    TCanvas large;
    large.Font()->SetHeight(-22);
    int h11 = small.TextHeight("Wg");
    int h22 = large.TextHeight("Wg");
    // The cell height: more than the character height, and growing with it.
    EXPECT_GE(h11, 11);
    EXPECT_LE(h11, 16);
    // The margin rules out a height that barely reacts to the font: if h11 is 13, h22 must be at
    // least 22.
    EXPECT_GT(h22, h11 + 8);
}

TEST(ImageListTest, BindsToTheSystemListAndNeverDestroysIt)
{
    NativeProbe::instance();
    auto& drives = platform::systemDriveServices();
    platform::SystemImageListHandle system = drives.systemImageList(platform::ShellIconSize::Small);
    ASSERT_NE(system, 0u);
    auto* first = new TImageList(nullptr, 16, 16);
    first->SetShareImages(true);
    first->SetDrawingStyle(TDrawingStyle::dsTransparent);
    first->SetHandle(system);
    int count = first->Count();
    EXPECT_GT(count, 0);
    EXPECT_EQ(first->Width(), drives.smallIconSize());
    EXPECT_EQ(first->Height(), drives.smallIconSize());
    delete first;

    // Even a list told not to share must leave the system's list alone.
    auto* second = new TImageList(nullptr);
    second->SetShareImages(false);
    second->SetHandle(system);
    delete second;

    TImageList third(nullptr);
    third.SetHandle(system);
    // The same count as before shows that the handle still works after both earlier lists were
    // deleted.
    EXPECT_EQ(third.Count(), count);
}

} // namespace
