// The Qt list box as assistive technology reads it: a list whose children are its rows,
// each named by its text, the selected one marked, the ones out of view marked so.
#include "VclFixture.h"

#include "vcl/qt/Control.h"

#include <QAccessible>
#include <QWidget>

namespace {

TEST_F(VclTest, TheListAnswersAsAListOfItsRows)
{
    auto* list = place<TListBox>(form, 0, 0, 200, 60); // three or four rows in view
    list->SetSorted(true);
    list->SetItemHeight(14);
    for (const char* line : {"delta", "alpha", "charlie", "bravo", "echo", "foxtrot"})
        list->Items()->Add(line);
    form->Show();
    probe.processEvents();
    list->SetItemIndex(1);

    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(vcl::qt::widgetOf(list->Peer()));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::List);
    ASSERT_EQ(box->childCount(), 6);
    QAccessibleInterface* second = box->child(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->role(), QAccessible::ListItem);
    EXPECT_EQ(second->text(QAccessible::Name).toStdString(), "bravo");
    EXPECT_TRUE(second->state().selected);
    EXPECT_EQ(box->indexOfChild(second), 1);
    EXPECT_EQ(second->parent(), box);
    EXPECT_FALSE(second->state().invisible);
    EXPECT_TRUE(box->child(5)->state().invisible); // below the list's bottom
    EXPECT_FALSE(box->child(0)->state().selected);
    EXPECT_EQ(box->child(6), nullptr);

    // New lines: the rows handed out before answer for the new order.
    list->Items()->Add("aardvark");
    probe.processEvents();
    EXPECT_EQ(box->childCount(), 7);
    EXPECT_EQ(box->child(0)->text(QAccessible::Name).toStdString(), "aardvark");
}

} // namespace
