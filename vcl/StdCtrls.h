#pragma once
// Standard controls: label, check box, push button, group box, list box, combo box base.
#include "vcl/Controls.h"
#include "vcl/ListLines.h"

#include <string>
#include <vector>

// A label sizes itself to its one line of text (AutoSize, on by default as on the
// platform), so a face wider than the one the layout was drawn with is not cut off.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner);

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize);
    // The control the label stands for: assistive technology reads the label's text as
    // its name. Both are the same form's; null unties it.
    TWinControl* FocusControl() const { return FLifeOfFocusControl.expired() ? nullptr : FFocusControl; }
    void SetFocusControl(TWinControl* control);

protected:
    std::unique_ptr<vcl::ControlPeer> MakePeer(vcl::ControlPeer* parent) override;
    void PushState() override;
    void CaptionChanged() override;
    void FontChanged() override;

private:
    friend class TControl;
    // Tells the label's window which window it names, once both exist.
    void tieFocusControl();
    void AdjustSize();
    bool FAutoSize = true;
    TWinControl* FFocusControl = nullptr;
    std::weak_ptr<void> FLifeOfFocusControl;
    vcl::LabelPeer* FLabelPeer = nullptr;
};

class TCheckBox : public TWinControl {
public:
    explicit TCheckBox(TComponent* AOwner);

    bool Checked() const { return FChecked; }
    void SetChecked(bool checked); // from code: OnClick is not raised

protected:
    std::unique_ptr<vcl::ControlPeer> MakePeer(vcl::ControlPeer* parent) override;
    void PushState() override;
    void hostCheckToggled(bool checked) override;

private:
    bool FChecked = false;
    vcl::CheckBoxPeer* FCheckPeer = nullptr;
};

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);

    // Enter in the button's window clicks the default button, from any control that does
    // not take Enter itself (a focused push button takes it: that one is clicked);
    // Escape clicks the cancel button. Hidden or disabled, it is not clicked.
    bool Default() const { return FDefault; }
    void SetDefault(bool isDefault) { FDefault = isDefault; }
    bool Cancel() const { return FCancel; }
    void SetCancel(bool isCancel) { FCancel = isCancel; }

    void Click() override;

protected:
    std::unique_ptr<vcl::ControlPeer> MakePeer(vcl::ControlPeer* parent) override;

private:
    bool FDefault = false;
    bool FCancel = false;
};

class TGroupBox : public TWinControl {
public:
    explicit TGroupBox(TComponent* AOwner);

protected:
    std::unique_ptr<vcl::ControlPeer> MakePeer(vcl::ControlPeer* parent) override;
};

// The list box: a virtual list whose lines live here (in one arena, vcl::ListLines), shown
// by the native list without a copy (owner data on Win32, rows drawn from the index on Qt). Sorted lists keep added lines in an
// unsorted tail and sort it in when the lines are next read, so adding is amortised O(1)
// and a million lines stay cheap to add while nothing shows them.
class TListBox;

class TListBoxStrings {
public:
    explicit TListBoxStrings(TListBox& owner)
        : FOwner(owner)
    {
    }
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

    TListBoxStrings* Items() { return &FItems; } // using the items makes the window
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
    std::size_t FSortedCount = 0; // FLines[0, FSortedCount) is in order
    bool FSorted = false;
    bool FChangePending = false;
    int FItemHeight = 13;
    vcl::ListBoxPeer* FListPeer = nullptr;
};

// The combo box base of owner-drawn drop-down lists: items carry an integer each; the
// derived control paints the items in DrawItem. Items live here and are pushed to the
// native list; a re-created window gets them back (and the item index) in CreateWnd.
enum class TComboBoxStyle { csDropDownList, csOwnerDrawFixed };
using TOwnerDrawState = unsigned; // vcl::odSelected | vcl::odFocused | vcl::odComboBoxEdit

class TCustomComboBox;

class TComboItems {
public:
    explicit TComboItems(TCustomComboBox& owner)
        : FOwner(owner)
    {
    }
    int Add(const std::string& text) { return AddObject(text, 0); }
    int AddObject(const std::string& text, int data);
    void Clear();
    int Count() const;
    std::string Strings(int index) const;
    int Objects(int index) const;

private:
    TCustomComboBox& FOwner;
};

class TCustomComboBox : public TWinControl {
public:
    explicit TCustomComboBox(TComponent* AOwner);
    ~TCustomComboBox() override;

    TComboItems* Items() { return &FItemList; } // using the items makes the window
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index); // from code: no change notification

    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle style);
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int height); // canvas pixels, as TCanvas measures

    // Valid while DrawItem runs: font and brush are prepared, and the focus frame is
    // drawn after DrawItem returns.
    TCanvas* Canvas() { return FCanvas; }

    TNotifyEvent OnChange;
    // The list is about to drop down.
    TNotifyEvent OnDropDown;

protected:
    std::unique_ptr<vcl::ControlPeer> MakePeer(vcl::ControlPeer* parent) override;
    void CreateWnd() override;
    void PushState() override;
    // The user picked an item (ItemIndex already set, OnClick raised first, as the
    // platform's combo box does on its selection change): raises OnChange.
    virtual void Change();
    // Paints item `index`; the base fills the rectangle and draws the text.
    virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);
    // The width item `index` needs as DrawItem paints it (surface pixels): the open list
    // is made as wide as its widest item, the closed field keeping its own width.
    virtual int ItemWidth(int index);
    // The width of a text in the control's font, on the screen.
    int TextWidth(const std::string& text);
    void hostItemPicked(int index) override;
    void hostDroppedDown() override;
    int hostDroppedWidth() override;
    void hostDrawItem(int index, const TRect& rect, unsigned state, vcl::CanvasPeer& surface) override;

private:
    friend class TComboItems;
    struct Item {
        std::string text;
        int data = 0;
    };
    vcl::ComboBoxPeer* comboPeer() const;
    std::vector<Item> FItems;
    TComboItems FItemList{*this};
    int FItemIndex = -1;
    TComboBoxStyle FStyle = TComboBoxStyle::csDropDownList;
    int FItemHeight = 16;
    TCanvas* FCanvas = nullptr;
    vcl::ComboBoxPeer* FComboPeer = nullptr;
};
