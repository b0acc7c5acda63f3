/*
 * Keeps the items and the selection of a drop-down list and mirrors them into a native combo box.
 * TComboItems edits the owner's list and the native one together, while CreateWnd refills a new
 * window from the stored items. User actions arrive through the host methods, which wait out busy
 * sections before raising events; painting goes through the virtual DrawItem.
 */
#include "vcl/ComboBox.h"

#include <algorithm>

int TComboItems::AddObject(const std::string& text, int data)
{
    // The window must exist before the item is stored: CreateWnd copies all of FItems into the
    // native list, so an item stored first would be added a second time by addItem.
    FOwner.HandleNeeded();
    FOwner.FItems.push_back({text, data});
    FOwner.comboPeer()->addItem(text);
    return int(FOwner.FItems.size()) - 1;
}

void TComboItems::Clear()
{
    FOwner.HandleNeeded();
    FOwner.FItems.clear();
    // The selection goes with the items, and no change event is raised.
    FOwner.FItemIndex = -1;
    FOwner.comboPeer()->clearItems();
}

int TComboItems::Count() const
{
    FOwner.HandleNeeded();
    return int(FOwner.FItems.size());
}

std::string TComboItems::Strings(int index) const
{
    FOwner.HandleNeeded();
    // An index out of range throws from at(), a negative one too, since the cast makes it huge.
    return FOwner.FItems.at(std::size_t(index)).text;
}

int TComboItems::Objects(int index) const
{
    FOwner.HandleNeeded();
    return FOwner.FItems.at(std::size_t(index)).data;
}

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    FColor = clWindow;
}

TCustomComboBox::~TCustomComboBox() = default;

vcl::ComboBoxPeer* TCustomComboBox::comboPeer() const
{
    // FComboPeer is a plain pointer beside FPeer, so it counts only while FPeer is set.
    return FPeer ? FComboPeer : nullptr;
}

std::unique_ptr<vcl::ControlPeer> TCustomComboBox::MakePeer(vcl::ControlPeer* parent)
{
    return KeepPeer(FComboPeer, vcl::makeComboBox(*this, *parent));
}

void TCustomComboBox::PushState()
{
    TWinControl::PushState();
    // Used without a null check: this may run only once the peer exists.
    auto* peer = comboPeer();
    peer->setOwnerDrawFixed(FStyle == TComboBoxStyle::csOwnerDrawFixed);
    peer->setItemHeight(FItemHeight);
}

void TCustomComboBox::CreateWnd()
{
    TWinControl::CreateWnd();
    // What the old window held comes back into the new one (the items live here).
    std::vector<std::string> texts;
    texts.reserve(FItems.size());
    for (const Item& item : FItems)
        texts.push_back(item.text);
    auto* peer = comboPeer();
    peer->setItems(texts);
    // After the items, since the index refers to them.
    peer->setItemIndex(FItemIndex);
}

void TCustomComboBox::SetItemIndex(int index)
{
    // With three items, 2 is kept while 3 or -5 becomes -1, no selection. Without a window the
    // index is only stored, and CreateWnd passes it on.
    if (index < -1 || index >= int(FItems.size()))
        index = -1;
    FItemIndex = index;
    if (auto* peer = comboPeer())
        peer->setItemIndex(index);
}

void TCustomComboBox::SetStyle(TComboBoxStyle style)
{
    if (FStyle == style)
        return;
    FStyle = style;
    if (auto* peer = comboPeer())
        peer->setOwnerDrawFixed(style == TComboBoxStyle::csOwnerDrawFixed);
}

void TCustomComboBox::SetItemHeight(int height)
{
    if (height <= 0 || FItemHeight == height)
        return;
    FItemHeight = height;
    if (auto* peer = comboPeer())
        peer->setItemHeight(height);
}

void TCustomComboBox::Change()
{
    if (OnChange)
        vclGuarded([this] { OnChange(this); });
}

void TCustomComboBox::hostItemPicked(int index)
{
    if (Destroying())
        return;
    WhenNotBusy([this, index] {
        // Checked when the action runs, not when the pick arrives, because the list may have
        // changed while the action was held. It is set before Click so that handlers read the new
        // index.
        FItemIndex = (index >= 0 && index < int(FItems.size())) ? index : -1;
        Click();
        vclGuarded([this] { Change(); });
    });
}

void TCustomComboBox::hostDroppedDown()
{
    if (!Destroying())
        WhenNotBusy([this] {
            if (OnDropDown)
                vclGuarded([this] { OnDropDown(this); });
        });
}

int TCustomComboBox::TextWidth(const std::string& text)
{
    TCanvas screen;
    screen.Font()->Assign(*Font());
    return screen.TextWidth(text);
}

int TCustomComboBox::ItemWidth(int index)
{
    // DrawItem's indent on both sides.
    return 2 + TextWidth(FItems.at(std::size_t(index)).text) + 2;
}

int TCustomComboBox::hostDroppedWidth()
{
    int widest = 0;
    if (Destroying())
        return widest;
    // If measuring an item throws, the widest width found so far is returned; an empty list gives
    // 0.
    vclGuarded([&] {
        for (int i = 0; i < int(FItems.size()); ++i)
            widest = std::max(widest, ItemWidth(i));
    });
    return widest;
}

void TCustomComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState)
{
    // FCanvas is set only by hostDrawItem, so this must not be called from elsewhere. An index
    // without an item, such as -1, just gets the background.
    FCanvas->FillRect(rect);
    if (index >= 0 && index < int(FItems.size())) {
        TRect text = rect;
        text.Left += 2;
        FCanvas->DrawText(FItems[std::size_t(index)].text, text,
                          tfSingleLine | tfVerticalCenter | tfNoPrefix);
    }
}

void TCustomComboBox::hostDrawItem(int index, const TRect& rect, unsigned state, vcl::CanvasPeer& surface)
{
    // What the platform does around an owner-drawn item: font and brush before (the
    // highlight colours for a selected item), the focus frame after.
    TCanvas canvas(&surface);
    canvas.Font()->Assign(*Font());
    if (state & vcl::odSelected) {
        canvas.Brush()->SetColor(clHighlight);
        canvas.Font()->SetColor(clHighlightText);
    } else {
        canvas.Brush()->SetColor(Color() == clDefault ? clWindow : Color());
    }
    // FCanvas points at a local canvas, so it has to be put back before returning. The guard keeps
    // an exception in DrawItem from skipping that, and saving the previous value lets a nested
    // paint return to the outer canvas.
    TCanvas* previous = FCanvas;
    FCanvas = &canvas;
    vclGuarded([&] { DrawItem(index, rect, state); });
    FCanvas = previous;
    if (state & vcl::odFocused)
        canvas.DrawFocusRect(rect);
}
