#pragma once
// The combo box base of owner-drawn drop-down lists: items carry an integer each; the
// derived control paints the items in DrawItem. Items live here and are pushed to the
// native list; a re-created window gets them back (and the item index) in CreateWnd.
#include "vcl/Controls.h"

#include <string>
#include <vector>

enum class TComboBoxStyle { csDropDownList, csOwnerDrawFixed };
using TOwnerDrawState = unsigned;  // vcl::odSelected | vcl::odFocused | vcl::odComboBoxEdit

class TCustomComboBox;

class TComboItems {
public:
    explicit TComboItems(TCustomComboBox& owner) : FOwner(owner) {}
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

    TComboItems* Items() { return &FItemList; }  // using the items makes the window
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index);  // from code: no change notification

    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle style);
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int height);  // canvas pixels, as TCanvas measures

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
