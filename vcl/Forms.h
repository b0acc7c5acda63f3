#pragma once
// Forms: top-level windows with a border style, title-bar buttons, a client size, and
// modal showing; created once and hidden (not destroyed) when closed.
#include "vcl/Controls.h"
#include "vcl/StdCtrls.h"

#include <memory>

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
using TBorderIcons = unsigned; // vcl::biSystemMenu | vcl::biMinimize | vcl::biMaximize
enum class TPosition { poDesigned, poScreenCenter };

class TCustomForm : public TWinControl {
public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons icons);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition position) { FPosition = position; }

    // Width/Height are the outer size; the client size is what the controls fill.
    int ClientWidth() const override { return FClientWidth; }
    int ClientHeight() const override { return FClientHeight; }
    void SetClientWidth(int width) { SetClientSize(width, FClientHeight); }
    void SetClientHeight(int height) { SetClientSize(FClientWidth, height); }
    void SetClientSize(int width, int height);
    void SetBounds(int left, int top, int width, int height) override;

    // Forms start hidden; Show makes the window, centres it when asked, shows it.
    void SetVisible(bool visible) override;
    // Disables the other windows, shows, runs the event loop until the form is closed or
    // ModalResult is set, hides, enables the others again, and returns ModalResult.
    // Escape closes it (mrCancel) when it has no cancel button to click.
    int ShowModal();
    // Asks OnCloseQuery; when it may close, OnClose (with caHide, which it may change to
    // caNone to stay); then hides it (ending a modal loop with mrCancel, or the program
    // when it is the main form).
    void Close();
    bool CloseQuery(); // OnCloseQuery's answer; an exception there means "stay open"
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int result);
    bool Modal() const { return FModalLoop != nullptr; }
    // The form this one is kept with while it is shown (above it, minimised with it). A
    // modal form without one is kept with the form it was opened from.
    TCustomForm* PopupParent() const { return FPopupParent; }
    void SetPopupParent(TCustomForm* parent) { FPopupParent = parent; }

    // The control given the focus whenever the form is shown; null: the first of the tab
    // order, as the platform picks it.
    TWinControl* ActiveControl() const { return FActiveLife.expired() ? nullptr : FActiveControl; }
    void SetActiveControl(TWinControl* control);

    // The window's own icon; while it is empty the window shows the application's.
    TIcon* Icon() { return &FIcon; }

    // Peer() as the form's kind, or null before the window exists.
    vcl::FormPeer* formPeer() const;

    // Runs OnCreate; TApplication::CreateForm calls it once the form is fully built.
    virtual void AfterConstruction();

    TNotifyEvent OnCreate;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;
    // Each time the form is about to become visible (Show, ShowModal).
    TNotifyEvent OnShow;

protected:
    std::unique_ptr<vcl::ControlPeer> MakePeer(vcl::ControlPeer* parent) override;
    void PushState() override;
    void hostCloseRequested() override;
    void hostResized(int clientWidth, int clientHeight) override;
    void hostDialogKey(bool enter) override;
    bool StandsAlone() const override { return true; }
    void TabSequenceChanged() override;

private:
    void pushPlacement();
    void centre();
    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    TBorderIcons FBorderIcons = vcl::biSystemMenu | vcl::biMinimize | vcl::biMaximize;
    TPosition FPosition = TPosition::poDesigned;
    int FClientWidth = 0;
    int FClientHeight = 0;
    int FModalResult = mrNone;
    std::unique_ptr<vcl::EventLoopPeer> FModalLoop;
    TCustomForm* FPopupParent = nullptr;
    TCustomForm* FModalOwner = nullptr; // while ShowModal shows it
    TIcon FIcon;
    vcl::FormPeer* FFormPeer = nullptr;
    TWinControl* FActiveControl = nullptr;
    std::weak_ptr<void> FActiveLife;
};

class TForm : public TCustomForm {
public:
    using TCustomForm::TCustomForm;
};

// The screen: the cursor over every window of the program. Set to crHourGlass while the
// program works without its event loop, it shows at once; crDefault gives each control
// its own cursor back.
class TScreen : public TComponent {
public:
    using TComponent::TComponent;
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor);

private:
    TCursor FCursor = crDefault;
};

// The one screen object, made with the application object.
extern TScreen* Screen;
