/*
 * Keeps a form's stored size, border and visibility in step with its native window, and builds
 * modal showing on top of plain showing. Size setters end in SetClientSize, which derives the
 * outer size, pushes the placement and realigns the controls; sizes coming from the window enter
 * through hostResized instead. Most setters store first and skip the peer while there is no
 * window, and PushState sends the stored values together. ShowModal runs a nested event loop,
 * which SetModalResult and Close end through FModalLoop.
 */
#include "vcl/Forms.h"

#include "vcl/Application.h"

#include <algorithm>
#include <stdexcept>

TScreen* Screen = new TScreen(nullptr);

void TScreen::SetCursor(TCursor cursor)
{
    if (FCursor == cursor)
        return;
    FCursor = cursor;
    vcl::backend().setScreenCursor(cursor);
}

namespace {

vcl::FormBorder toPeer(TFormBorderStyle style)
{
    switch (style) {
    case TFormBorderStyle::bsNone: return vcl::FormBorder::None;
    case TFormBorderStyle::bsSingle: return vcl::FormBorder::Single;
    case TFormBorderStyle::bsSizeable: return vcl::FormBorder::Sizeable;
    case TFormBorderStyle::bsDialog: return vcl::FormBorder::Dialog;
    }
    return vcl::FormBorder::Sizeable;
}

} // namespace

TCustomForm::TCustomForm(TComponent* AOwner)
    : TWinControl(AOwner)
{
    FVisible = false;
    FColor = clBtnFace;
    FClientWidth = 320;
    FClientHeight = 240;
    // The outer size is the client size plus the frame: a 16 by 39 frame makes 320 by 240 into 336
    // by 279.
    TSize frame = vcl::backend().frameSize(toPeer(FBorderStyle), FBorderIcons);
    FWidth = FClientWidth + frame.cx;
    FHeight = FClientHeight + frame.cy;
    Application->AddForm(this);
    FIcon.OnChange = [this] {
        if (auto* peer = formPeer())
            peer->setIcon(FIcon);
    };
}

TCustomForm::~TCustomForm()
{
    BeginDestroy();
    if (Application) {
        Application->RemoveForm(this);
        // Other forms hold this one by raw pointer and SetVisible reads both fields to pick an
        // owner, so they are cleared before this form is gone.
        for (TCustomForm* form : Application->Forms()) {
            if (form->FPopupParent == this)
                form->FPopupParent = nullptr;
            if (form->FModalOwner == this)
                form->FModalOwner = nullptr;
        }
    }
}

vcl::FormPeer* TCustomForm::formPeer() const
{
    // FPeer decides whether the typed pointer counts, so a leftover FFormPeer is not handed out.
    return FPeer ? FFormPeer : nullptr;
}

void TCustomForm::TabSequenceChanged()
{
    if (auto* peer = formPeer()) {
        std::vector<vcl::ControlPeer*> sequence;
        collectTabSequence(sequence);
        peer->setTabSequence(sequence);
    }
}

std::unique_ptr<vcl::ControlPeer> TCustomForm::MakePeer(vcl::ControlPeer*)
{
    return KeepPeer(FFormPeer, vcl::makeForm(*this));
}

void TCustomForm::PushState()
{
    // Needs an existing window: the peer is used here without a null test.
    auto* peer = formPeer();
    peer->setBorder(toPeer(FBorderStyle), FBorderIcons);
    peer->setFont(Font()->FontData());
    peer->setColor(FColor);
    peer->setCaption(Caption());
    peer->setEnabled(FEnabled);
    peer->setIcon(FIcon);
    pushPlacement();
    // Shown by SetVisible once the children have their windows.
}

void TCustomForm::pushPlacement()
{
    if (auto* peer = formPeer())
        peer->setPlacement(FLeft, FTop, FClientWidth, FClientHeight);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style)
{
    FBorderStyle = style;
    SetClientSize(FClientWidth, FClientHeight); // the outer size follows the new frame
    if (auto* peer = formPeer())
        peer->setBorder(toPeer(FBorderStyle), FBorderIcons);
}

void TCustomForm::SetBorderIcons(TBorderIcons icons)
{
    FBorderIcons = icons;
    // The frame size depends on the icons too, so the outer size is worked out again.
    SetClientSize(FClientWidth, FClientHeight);
    if (auto* peer = formPeer())
        peer->setBorder(toPeer(FBorderStyle), FBorderIcons);
}

void TCustomForm::SetClientSize(int width, int height)
{
    TSize frame = vcl::backend().frameSize(toPeer(FBorderStyle), FBorderIcons);
    // Negative sizes become 0, which leaves an outer size of just the frame. The fields must be
    // set before pushPlacement, which sends them.
    FClientWidth = std::max(0, width);
    FClientHeight = std::max(0, height);
    FWidth = FClientWidth + frame.cx;
    FHeight = FClientHeight + frame.cy;
    pushPlacement();
    AlignControls();
}

void TCustomForm::SetBounds(int left, int top, int width, int height)
{
    TSize frame = vcl::backend().frameSize(toPeer(FBorderStyle), FBorderIcons);
    // The position is stored first because SetClientSize pushes it along with the size. An outer
    // width of 336 with a 16 pixel frame gives a client width of 320, and SetClientSize adds the
    // 16 back.
    FLeft = left;
    FTop = top;
    SetClientSize(width - frame.cx, height - frame.cy);
}

void TCustomForm::centre()
{
    TRect area = vcl::backend().workArea();
    // A form 336 wide in a work area 1920 wide starting at 0 gets Left 792. A form larger than the
    // area starts before its edge. Only the fields change; the caller pushes them.
    FLeft = area.Left + (area.Width() - FWidth) / 2;
    FTop = area.Top + (area.Height() - FHeight) / 2;
}

void TCustomForm::SetVisible(bool visible)
{
    if (visible) {
        // The window must exist before the peer calls below, which do not test for null.
        HandleNeeded();
        // OnShow runs only when the form was hidden, with FVisible still false. An exception in it
        // is reported and the form is shown anyway.
        if (!FVisible && OnShow)
            vclGuarded([this] { OnShow(this); });
        // Kept with its owner while shown, as a dialog is with the window it came from
        // (first: the tie may make a new native window, which is placed next).
        TCustomForm* owner = FModalOwner ? FModalOwner : FPopupParent;
        formPeer()->setOwner(owner && owner != this && owner->FPeer ? owner->formPeer() : nullptr);
        if (FPosition == TPosition::poScreenCenter)
            centre(); // whenever it is shown, as the windows are described
        pushPlacement();
        FVisible = true;
        FPeer->setVisible(true);
        formPeer()->bringToFront();
        TabOrderChanged();
        TWinControl* active = ActiveControl();
        if (active && active->Visible() && active->Enabled())
            active->SetFocus();
    } else {
        FVisible = false;
        if (FPeer) {
            FPeer->setVisible(false);
            // No tie outlives the showing: on Win32 an owner's end would take this window with it.
            formPeer()->setOwner(nullptr);
        }
    }
}

void TCustomForm::SetActiveControl(TWinControl* control)
{
    FActiveControl = control;
    // The weak pointer lets ActiveControl() return null once the control has been destroyed,
    // instead of a dangling pointer.
    FActiveLife = control ? control->Life() : std::weak_ptr<void>();
}

int TCustomForm::ShowModal()
{
    if (Visible() || Modal())
        throw std::logic_error("Cannot make a visible window modal");
    std::vector<TCustomForm*> disabled;
    for (TCustomForm* form : Application->Forms()) {
        // Only forms disabled here are remembered. If A was opened modally from the main form and
        // then opens B, B disables and later enables A alone, and the main form stays disabled
        // until A ends.
        if (form != this && form->Visible() && form->Enabled()) {
            form->SetEnabled(false);
            disabled.push_back(form);
        }
    }
    // A result left from an earlier showing would make the loop below be skipped.
    FModalResult = mrNone;
    // Owned by the window it came from: a modal one it was opened from, else the main form.
    // (Of the forms it disables, only the innermost modal one can be modal.)
    FModalOwner = FPopupParent;
    if (!FModalOwner) {
        // The first form is a fallback, the main form replaces a non-modal choice, and a modal
        // form replaces whatever was chosen. For a plain form, the main form and a modal one, in
        // that order, the modal one ends up as owner.
        for (TCustomForm* form : disabled) {
            if (form->Modal() || !FModalOwner || (form == Application->MainForm() && !FModalOwner->Modal()))
                FModalOwner = form;
        }
    }
    auto loop = vcl::backend().createEventLoop();
    try {
        Show();
        // Until this line SetModalResult has no loop to quit and just stores its value, so a
        // result set in OnShow is caught by the test below and the loop is not run.
        FModalLoop = std::move(loop);
        if (FModalResult == mrNone)
            FModalLoop->run();
    } catch (...) {
        // The state is undone before rethrowing, otherwise the other forms would stay disabled.
        FModalLoop.reset();
        Hide();
        FModalOwner = nullptr;
        for (TCustomForm* form : disabled)
            form->SetEnabled(true);
        throw;
    }
    FModalLoop.reset();
    // The owner is enabled before the modal form hides, so that the system activates it
    // rather than some other program's window.
    for (TCustomForm* form : disabled)
        form->SetEnabled(true);
    Hide();
    FModalOwner = nullptr;
    if (!disabled.empty() && disabled.front()->FPeer)
        disabled.front()->formPeer()->bringToFront();
    return FModalResult;
}

void TCustomForm::SetModalResult(int result)
{
    FModalResult = result;
    // Setting mrNone does not end the loop. Quitting only lets run() return; ShowModal does the
    // hiding.
    if (FModalLoop && result != mrNone)
        FModalLoop->quit();
}

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    // An exception refuses the close, whatever the handler had put in canClose.
    if (OnCloseQuery && !vclGuarded([&] { OnCloseQuery(this, canClose); }))
        return false;
    return canClose;
}

void TCustomForm::Close()
{
    if (!CloseQuery())
        return;
    TCloseAction action = caHide;
    // An exception in OnClose leaves the form open, as one in OnCloseQuery does.
    if (OnClose && !vclGuarded([&] { OnClose(this, action); }))
        return;
    if (action == caNone)
        return;
    if (FModalLoop) {
        // A result that is already set is kept. The form is not hidden here, as ShowModal does
        // that after its loop returns.
        if (FModalResult == mrNone)
            FModalResult = mrCancel;
        FModalLoop->quit();
        return;
    }
    Hide();
    if (Application->MainForm() == this)
        Application->Terminate();
}

void TCustomForm::AfterConstruction()
{
    if (OnCreate)
        vclGuarded([this] { OnCreate(this); });
}

void TCustomForm::hostCloseRequested()
{
    if (!Destroying())
        WhenNotBusy([this] { Close(); });
}

namespace {

TButton* dialogButton(TWinControl* parent, bool enter)
{
    // Depth-first in child order, and the first match wins. A hidden or disabled container is
    // skipped with everything inside it.
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* child = parent->Controls(i);
        if (!child->Visible() || !child->Enabled())
            continue;
        if (auto* button = dynamic_cast<TButton*>(child); button && (enter ? button->Default() : button->Cancel()))
            return button;
        if (auto* win = dynamic_cast<TWinControl*>(child))
            if (TButton* found = dialogButton(win, enter))
                return found;
    }
    return nullptr;
}

} // namespace

void TCustomForm::hostDialogKey(bool enter)
{
    if (Destroying())
        return;
    WhenNotBusy([this, enter] {
        if (TButton* button = dialogButton(this, enter))
            button->Click();
        else if (!enter && Modal())
            Close(); // a modal window is a dialog: Escape closes it, as on both desktops
    });
}

void TCustomForm::hostResized(int clientWidth, int clientHeight)
{
    // The window already has this size, so it is stored without the clamping and placement push of
    // SetClientSize.
    TSize frame = vcl::backend().frameSize(toPeer(FBorderStyle), FBorderIcons);
    FClientWidth = clientWidth;
    FClientHeight = clientHeight;
    FWidth = clientWidth + frame.cx;
    FHeight = clientHeight + frame.cy;
    AlignControls();
}
