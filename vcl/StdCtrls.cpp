/*
 * Implements the standard controls over native peers: a control holds its state in its own fields,
 * makes its peer in MakePeer and hands the state over in PushState or, for combo items, in
 * CreateWnd. Setters such as SetChecked store the value and forward it only when a peer exists,
 * while the host methods carry the peer's reports and requests back. The list box lets its peer
 * pull rows from FLines, sorting them as late as it can. The combo box pushes its items instead,
 * so a change to them has to be made both in FItems and in the peer.
 */
#include "vcl/StdCtrls.h"

#include <algorithm>
#include <stdexcept>

TLabel::TLabel(TComponent* AOwner)
    : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 65, 13);
}

std::unique_ptr<vcl::ControlPeer> TLabel::MakePeer(vcl::ControlPeer* parent)
{
    return KeepPeer(FLabelPeer, vcl::makeLabel(*this, *parent));
}

// The tie runs both ways: the label keeps the control with its life token, and the control gets a
// callback with the label's. The old control's callback is cleared first, so that it no longer
// reaches this label. The callback captures a bare this, which is valid only while the label
// lives.
void TLabel::SetFocusControl(TWinControl* control)
{
    if (TWinControl* old = FocusControl())
        old->FLabelTie = nullptr;
    FFocusControl = control;
    FLifeOfFocusControl = control ? control->Life() : std::weak_ptr<void>();
    if (control) {
        control->FLabelTie = [this] { tieFocusControl(); };
        control->FLabelLife = Life();
    }
    tieFocusControl();
}

void TLabel::PushState()
{
    TGraphicControl::PushState();
    tieFocusControl();
}

void TLabel::tieFocusControl()
{
    // With no peer there is nothing to tie yet; PushState comes back here when the state is handed
    // to one.
    if (!FPeer)
        return;
    TWinControl* control = FocusControl();
    FLabelPeer->setFocusControl(control ? control->Peer() : nullptr);
}

void TLabel::SetAutoSize(bool autoSize)
{
    FAutoSize = autoSize;
    AdjustSize();
}

void TLabel::CaptionChanged()
{
    AdjustSize();
}

void TLabel::FontChanged()
{
    TGraphicControl::FontChanged();
    AdjustSize();
}

// Measures the shown caption on a canvas of its own with the label's font, so the size can be
// worked out before the label has a peer.
void TLabel::AdjustSize()
{
    if (!FAutoSize || Destroying())
        return;
    std::string shown = shownCaption(Caption());
    TCanvas canvas;
    canvas.Font()->Assign(*Font());
    // The canvas measures in screen pixels; the layout is in 96-dpi ones.
    double perPixel = 96.0 / vcl::backend().pixelsPerInch();
    // Two pixels of slack: some rasterisers (wine's among them) draw the last glyph a
    // pixel or two past its advance, and a label exactly as wide as its text loses it.
    int width = int(canvas.TextWidth(shown) * perPixel + 0.999) + 2;
    // Adding 0.999 before the cast rounds a fraction up. At 144 pixels per inch a text of 100 by
    // 20 pixels is 66.67 by 13.33 here, which gives a width of 67 + 2 = 69 and a height of 14.
    int height = int(canvas.TextHeight(shown) * perPixel + 0.999);
    // An empty caption leaves the width alone, so the label does not shrink to the two pixels of
    // slack.
    SetBounds(Left(), Top(), shown.empty() ? Width() : width, height);
}

TCheckBox::TCheckBox(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

std::unique_ptr<vcl::ControlPeer> TCheckBox::MakePeer(vcl::ControlPeer* parent)
{
    return KeepPeer(FCheckPeer, vcl::makeCheckBox(*this, *parent));
}

void TCheckBox::PushState()
{
    TWinControl::PushState();
    FCheckPeer->setChecked(FChecked);
}

// Unlike hostCheckToggled, this does not call Click itself.
void TCheckBox::SetChecked(bool checked)
{
    if (FChecked == checked)
        return;
    FChecked = checked;
    if (FPeer)
        FCheckPeer->setChecked(checked);
}

void TCheckBox::hostCheckToggled(bool checked)
{
    if (Destroying())
        return;
    // The new state is stored together with the click, and before it, so that a handler run by
    // Click reads the state the user chose.
    WhenNotBusy([this, checked] {
        FChecked = checked;
        Click();
    });
}

TButton::TButton(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::Click()
{
    TWinControl::Click();
}

std::unique_ptr<vcl::ControlPeer> TButton::MakePeer(vcl::ControlPeer* parent)
{
    return vcl::makeButton(*this, *parent);
}

TGroupBox::TGroupBox(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetBounds(0, 0, 185, 105);
    FAccessible.role = vcl::AccessibleRole::Grouping; // Win32: a window of ours around the frame
}

std::unique_ptr<vcl::ControlPeer> TGroupBox::MakePeer(vcl::ControlPeer* parent)
{
    return vcl::makeGroupBox(*this, *parent);
}

void TListBoxStrings::Add(const std::string& text)
{
    FOwner.HandleNeeded();
    FOwner.FLines.add(text);
    // An unsorted list counts every line as in order, which leaves sortIn nothing to do. In a
    // sorted one the count stays behind, and that marks the new line as waiting.
    if (!FOwner.FSorted)
        FOwner.FSortedCount = FOwner.FLines.size();
    FOwner.changed();
}

void TListBoxStrings::Clear()
{
    FOwner.HandleNeeded();
    FOwner.FLines.clear();
    // The count has to fall with the lines, or sortIn would be working from more sorted lines than
    // there are.
    FOwner.FSortedCount = 0;
    FOwner.changed();
    FOwner.SetItemIndex(-1);
}

int TListBoxStrings::Count() const
{
    FOwner.HandleNeeded();
    return int(FOwner.FLines.size());
}

// The index counts rows in sorted order, so a later Add to a sorted list can make the same index
// mean another line. A bad index raises here, while hostItemText answers it with an empty text.
std::string TListBoxStrings::Strings(int index) const
{
    FOwner.HandleNeeded();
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

// FListPeer is used only while FPeer is set, so callers get null instead of a pointer to a peer
// that is gone.
vcl::ListBoxPeer* TListBox::listPeer() const
{
    return FPeer ? FListPeer : nullptr;
}

void TListBox::PushState()
{
    TWinControl::PushState();
    listPeer()->setItemHeight(FItemHeight);
    // A notice the previous peer never answered would otherwise keep changed() from telling the
    // new one.
    FChangePending = false;
    changed();
}

// FSortedCount is how many leading lines are already in order; the rest are a tail in the order
// added. After two Adds to a sorted list of 5 it is 5 against a size of 7, and the next read of a
// row's text sorts the two in and makes it 7.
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
    if (auto* peer = listPeer()) {
        // Set before the call, because a peer that asks for the count at once clears the flag in
        // hostItemCount. Set afterwards, it would stay on with no notice outstanding and block the
        // later ones.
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
        FSortedCount = 0; // everything is the unsorted tail now
        changed();
    } else {
        // Switching sorting off undoes nothing: lines already sorted in stay where they are, and a
        // waiting tail keeps the order it was added in.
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

// The top row and the selection are asked of the peer, so without one they read as 0 and -1.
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
    // The index means a row in sorted order, so waiting lines must be in place before it is passed
    // on.
    sortIn();
    if (index < -1 || index >= int(FLines.size()))
        index = -1;
    listPeer()->setItemIndex(index);
}

// The reported index is not needed, since ItemIndex asks the peer for it.
void TListBox::hostItemPicked(int)
{
    if (!Destroying())
        WhenNotBusy([this] { Click(); });
}

void TListBox::SetTopIndex(int index)
{
    HandleNeeded();
    listPeer()->setTopIndex(index);
}

int TComboItems::AddObject(const std::string& text, int data)
{
    // This must come before the push_back: CreateWnd sends all of FItems to a new window, so an
    // item stored first would reach it twice, once there and once through addItem.
    FOwner.HandleNeeded();
    FOwner.FItems.push_back({text, data});
    FOwner.comboPeer()->addItem(text);
    return int(FOwner.FItems.size()) - 1;
}

void TComboItems::Clear()
{
    FOwner.HandleNeeded();
    FOwner.FItems.clear();
    FOwner.FItemIndex = -1;
    FOwner.comboPeer()->clearItems();
}

int TComboItems::Count() const
{
    FOwner.HandleNeeded();
    return int(FOwner.FItems.size());
}

// A negative index turns into a huge unsigned one, so at() raises std::out_of_range for it as for
// one past the end.
std::string TComboItems::Strings(int index) const
{
    FOwner.HandleNeeded();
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
    return FPeer ? FComboPeer : nullptr;
}

std::unique_ptr<vcl::ControlPeer> TCustomComboBox::MakePeer(vcl::ControlPeer* parent)
{
    return KeepPeer(FComboPeer, vcl::makeComboBox(*this, *parent));
}

void TCustomComboBox::PushState()
{
    TWinControl::PushState();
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
    // Items go in before the index, which refers to them.
    peer->setItems(texts);
    peer->setItemIndex(FItemIndex);
}

// Works without a peer, since CreateWnd hands the stored index to the next one. Anything out of
// range means no selection.
void TCustomComboBox::SetItemIndex(int index)
{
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
    // The range is tested when the work runs, not when the report arrives, as the items may have
    // changed if it had to wait. The index is stored first so that Click and Change both see the
    // new choice.
    WhenNotBusy([this, index] {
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

// The widest item with its indents, or 0 for an empty list: texts 40 and 75 pixels wide give 79.
int TCustomComboBox::hostDroppedWidth()
{
    int widest = 0;
    if (Destroying())
        return widest;
    vclGuarded([&] {
        for (int i = 0; i < int(FItems.size()); ++i)
            widest = std::max(widest, ItemWidth(i));
    });
    return widest;
}

void TCustomComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState)
{
    // The background is filled even when the index names no item, so an empty field is still
    // painted.
    FCanvas->FillRect(rect);
    if (index >= 0 && index < int(FItems.size())) {
        TRect text = rect;
        text.Left += 2;
        FCanvas->DrawText(FItems[std::size_t(index)].text, text, tfSingleLine | tfVerticalCenter | tfNoPrefix);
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
    // FCanvas points at a local canvas for the length of DrawItem only. Putting the previous value
    // back lets a nested draw return to the outer canvas and leaves no pointer to this one once it
    // is gone.
    TCanvas* previous = FCanvas;
    FCanvas = &canvas;
    vclGuarded([&] { DrawItem(index, rect, state); });
    FCanvas = previous;
    if (state & vcl::odFocused)
        canvas.DrawFocusRect(rect);
}
