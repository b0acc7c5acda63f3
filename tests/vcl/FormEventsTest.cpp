// A form's OnShow (each time it is about to show) and OnClose (after OnCloseQuery, with
// the action it may change).
#include "VclFixture.h"

namespace {

// Follows a form through showing and closing and checks when its handlers run and what they can
// still change. Handlers write what they see into local variables, which are compared after the
// native action has finished. A thrown error must leave the form open and reach the error box.
TEST_F(VclTest, OnShowRunsEachTimeTheFormIsShownBeforeItIsVisible)
{
    std::vector<bool> visibleInHandler;
    form->OnShow = [&](TObject*) { visibleInHandler.push_back(probe.visible(*form)); };
    form->Show();
    form->Show(); // already visible: not shown again
    form->Hide();
    form->Show();
    // Three calls to Show give two entries, both false: the handler runs before the window
    // appears, and not for a form already visible.
    EXPECT_EQ(visibleInHandler, (std::vector<bool>{false, false}));
}

TEST_F(VclTest, OnShowRunsForAModalShowToo)
{
    auto* dialog = new TForm(form);
    int shows = 0;
    dialog->OnShow = [&](TObject*) { ++shows; };
    probe.whenModal([&] { dialog->SetModalResult(mrOk); });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_EQ(shows, 1);
}

TEST_F(VclTest, OnCloseFollowsTheCloseQueryAndItsActionDecides)
{
    struct Case {
        const char* name;
        bool canClose;
        TCloseAction action;
        const char* order;
        bool visibleAfter;
    } cases[] = {
        {"the query refuses: no OnClose", false, caHide, "query ", true},
        {"caHide hides", true, caHide, "query close(hide) ", false},
        {"caNone keeps it open", true, caNone, "query close(hide) ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string order;
        // Both handlers are replaced in each round, because they refer to that round's row and to
        // its own order string.
        form->OnCloseQuery = [&](TObject*, bool& canClose) {
            order += "query ";
            canClose = c.canClose;
        };
        form->OnClose = [&](TObject*, TCloseAction& action) {
            // Notes the action as it arrives, before the row's value overwrites it. It arrives as
            // caHide, so the caNone row expects "close(hide)" too.
            order += action == caHide ? "close(hide) " : "close(none) ";
            action = c.action;
        };
        // Brings the form back after a round that hid it; after a refused close it is still
        // visible.
        form->Show();
        probe.requestClose(*form);
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(probe.visible(*form), c.visibleAfter);
    }
}

TEST_F(VclTest, AnErrorInOnCloseLeavesTheFormOpen)
{
    form->OnClose = [](TObject*, TCloseAction&) { throw std::runtime_error("cannot close"); };
    // Set before Close, which raises the error box; the recorder then answers it and nothing waits
    // for a key.
    box_recorder::setNextAnswer(mrOk);
    form->Show();
    form->Close();
    EXPECT_TRUE(probe.visible(*form));
    auto box = box_recorder::takeLastBox();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, "cannot close");
}

} // namespace
