/*
 * Keeps the lines of a list box in FLines and lets the native list pull them when it needs them.
 * Lines added to a sorted list wait in a tail beyond FSortedCount until sortIn merges them, which
 * happens when text is read or a selection is set. In an unsorted list FSortedCount follows the
 * line count, so sortIn returns at once.
 */
#include "vcl/ListBox.h"

#include <stdexcept>

void TListBoxStrings::Add(const std::string& text)
{
    FOwner.HandleNeeded();
    FOwner.FLines.add(text);
    // A sorted list leaves the count behind: after 5 sorted lines and 2 additions it is 5 of 7,
    // and sortIn merges the last 2.
    if (!FOwner.FSorted)
        FOwner.FSortedCount = FOwner.FLines.size();
    FOwner.changed();
}

void TListBoxStrings::Clear()
{
    FOwner.HandleNeeded();
    FOwner.FLines.clear();
    FOwner.FSortedCount = 0;
    FOwner.changed();
    FOwner.SetItemIndex(-1);
}

int TListBoxStrings::Count() const
{
    FOwner.HandleNeeded();
    return int(FOwner.FLines.size());
}

std::string TListBoxStrings::Strings(int index) const
{
    FOwner.HandleNeeded();
    // The index means a row in sorted order, so the tail must be merged before the line is
    // fetched.
    FOwner.sortIn();
    if (index < 0 || std::size_t(index) >= FOwner.FLines.size())
        throw std::out_of_range("TListBoxStrings::Strings: no line " + std::to_string(index));
    return std::string(FOwner.FLines[std::size_t(index)]);
}

TListBox::TListBox(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    FColor = clWindow;
}

TListBox::~TListBox() = default;

std::unique_ptr<vcl::ControlPeer> TListBox::MakePeer(vcl::ControlPeer* parent)
{
    return KeepPeer(FListPeer, vcl::makeListBox(*this, *parent));
}

vcl::ListBoxPeer* TListBox::listPeer() const
{
    return FPeer ? FListPeer : nullptr;
}

void TListBox::PushState()
{
    TWinControl::PushState();
    listPeer()->setItemHeight(FItemHeight);
    // A notice still pending from before would make changed() return early, and the new peer would
    // never hear of the lines.
    FChangePending = false;
    changed();
}

void TListBox::sortIn()
{
    if (FSortedCount == FLines.size())
        return;
    vcl::Backend& backend = vcl::backend();
    FLines.sortIn(FSortedCount, backend.listOrderIsFoldedAscii(),
                  [&backend](std::string_view a, std::string_view b) { return backend.compareListText(a, b); });
    FSortedCount = FLines.size();
}

void TListBox::changed()
{
    // One notice per batch: the peer pulls the rows when it next needs them.
    if (FChangePending)
        return;
    // Without a peer the flag stays false; PushState sends the notice once there is one.
    if (auto* peer = listPeer()) {
        FChangePending = true;
        peer->itemsChanged();
    }
}

int TListBox::hostItemCount()
{
    // The count needs no order: the lines are sorted in when a row's text is read, so a
    // list that nobody looks at (the report while a sweep runs) is not merged again and
    // again as the native list takes each new count.
    FChangePending = false;
    return int(FLines.size());
}

std::string TListBox::hostItemText(int index)
{
    sortIn();
    // A row outside the list gives empty text here, where Strings throws.
    if (index < 0 || std::size_t(index) >= FLines.size())
        return {};
    return std::string(FLines[std::size_t(index)]);
}

void TListBox::SetSorted(bool sorted)
{
    if (FSorted == sorted)
        return;
    FSorted = sorted;
    if (sorted) {
        FSortedCount = 0;  // everything is the unsorted tail now
        changed();
    } else {
        // Turning sorting off restores no earlier order: the lines stay as they are, with an
        // unmerged tail left at the end.
        FSortedCount = FLines.size();
    }
}

void TListBox::SetItemHeight(int height)
{
    if (height <= 0 || FItemHeight == height)
        return;
    FItemHeight = height;
    if (auto* peer = listPeer())
        peer->setItemHeight(height);
}

int TListBox::TopIndex() const
{
    auto* peer = listPeer();
    return peer ? peer->topIndex() : 0;
}

int TListBox::ItemIndex() const
{
    auto* peer = listPeer();
    return peer ? peer->itemIndex() : -1;
}

void TListBox::SetItemIndex(int index)
{
    HandleNeeded();
    sortIn();
    // An index outside the list selects none: with 3 lines, 3 becomes -1.
    if (index < -1 || index >= int(FLines.size()))
        index = -1;
    listPeer()->setItemIndex(index);
}

void TListBox::hostItemPicked(int)
{
    if (!Destroying())
        WhenNotBusy([this] { Click(); });
}

void TListBox::SetTopIndex(int index)
{
    // The scroll position is held by the peer alone, so the window has to exist first.
    HandleNeeded();
    listPeer()->setTopIndex(index);
}
