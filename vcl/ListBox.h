#pragma once
// The list box: a virtual list whose lines live here (in one arena, vcl::ListLines), shown
// by the native list without a copy (owner data on Win32, rows drawn from the index on Qt). Sorted lists keep added lines in an
// unsorted tail and sort it in when the lines are next read, so adding is amortised O(1)
// and a million lines stay cheap to add while nothing shows them.
#include "vcl/Controls.h"
#include "vcl/ListLines.h"

#include <string>
#include <vector>

class TListBox;

class TListBoxStrings {
public:
    explicit TListBoxStrings(TListBox& owner) : FOwner(owner) {}
    // Amortised O(1), sorted list or not: the line is sorted in when the lines are next
    // read or shown. (So no index is returned: finding it would cost the sort.)
    void Add(const std::string& text);
    void Clear();
    int Count() const;
    std::string Strings(int index) const;
    std::string operator[](int index) const { return Strings(index); }

private:
    TListBox& FOwner;
};

class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* AOwner);
    ~TListBox() override;

    TListBoxStrings* Items() { return &FItems; }  // using the items makes the window
    void Clear() { FItems.Clear(); }

    bool Sorted() const { return FSorted; }
    void SetSorted(bool sorted);
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int height);
    int TopIndex() const;
    void SetTopIndex(int index);
    // The selected line (-1: none), as the native list has it. Set from code, OnClick is
    // not raised; the user's choice raises it. Emptying the list selects none; lines
    // added while one is selected leave its index as it was (not the line).
    int ItemIndex() const;
    void SetItemIndex(int index);

protected:
    std::unique_ptr<vcl::ControlPeer> MakePeer(vcl::ControlPeer* parent) override;
    void PushState() override;
    int hostItemCount() override;
    std::string hostItemText(int index) override;
    void hostItemPicked(int index) override;

private:
    friend class TListBoxStrings;
    vcl::ListBoxPeer* listPeer() const;
    void sortIn();
    void changed();
    TListBoxStrings FItems{*this};
    vcl::ListLines FLines;
    std::size_t FSortedCount = 0;  // FLines[0, FSortedCount) is in order
    bool FSorted = false;
    bool FChangePending = false;
    int FItemHeight = 13;
    vcl::ListBoxPeer* FListPeer = nullptr;
};
