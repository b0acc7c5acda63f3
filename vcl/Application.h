#pragma once
// The application object: title, main form (the first one created), the event loop, and
// the handler that shows any exception leaving an event handler in the error box.
#include "vcl/Busy.h"
#include "vcl/Forms.h"

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

class TApplication : public TComponent {
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    void Initialize() {}
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& title);

    TCustomForm* MainForm() const { return FMainForm; }

    // The icon of every form that has none of its own, and of the program in the task bar.
    // On Windows the executable's own icon resource, where it has one, wins over it.
    TIcon* Icon() { return &FIcon; }
    void SetIcon(const TIcon& icon) { FIcon.Assign(icon); }

    // Creates a form owned by the application. `reference` is set before the form's
    // constructor runs, so that its OnCreate may already use the global; OnCreate runs
    // after construction, and an exception there goes to the error box.
    template <class F>
    void CreateForm(F*& reference)
    {
        void* memory = ::operator new(sizeof(F));
        reference = static_cast<F*>(memory);
        try {
            new (memory) F(this);
        } catch (...) {
            reference = nullptr;
            ::operator delete(memory);
            throw;
        }
        formCreated(reference);
    }

    // Shows the main form and runs the event loop until it is closed.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    void ProcessMessages();

    // A busy section (see TBusySection and vcl/Busy.h) is open: the program works without
    // running its event loop, and what the user or the system asks waits until it ends.
    bool Busy() const { return vcl::busy(); }
    void BeginBusy() { vcl::beginBusy(); }
    void EndBusy() { vcl::endBusy(); }
    // Called now and then from busy work: the windows repaint, the system sees the
    // program alive, no input is handled (vcl::keepAlive).
    void KeepAlive() { vcl::keepAlive(); }
    bool KeepAliveLooks() const { return vcl::keepAliveLooks(); }
    // Runs `action` now, or once the last busy section ends while `alive` lives.
    void WhenNotBusy(std::weak_ptr<void> alive, std::function<void()> action)
    {
        vcl::whenNotBusy(std::move(alive), std::move(action));
    }
    // The system ends the session (on Linux: SIGTERM, SIGINT or SIGHUP while Run runs).
    // From then on this is true, and busy work that asks it stops at its next safe point;
    // modal windows end as with Escape; once the last busy section has ended the main
    // form's OnCloseQuery runs (the session's end is never refused) and the event loop ends.
    // Where the process ends at once (Win32 after WM_ENDSESSION; Qt's exit when the display
    // has gone) the close query runs then and there, and busy work does not go on.
    bool SessionEnding() const { return FSessionEnding; }

    // The standard error box: error icon, the title as caption, OK.
    void ShowException(const std::string& message);
    void HandleException(); // inside a catch block: shows the current exception

    // Every form, in creation order (a modal form disables the others). Forms add
    // and remove themselves.
    const std::vector<TCustomForm*>& Forms() const { return FForms; }
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);

private:
    void formCreated(TCustomForm* form);
    bool sessionEndQuery();
    bool sessionEnded(bool now);
    std::string FTitle;
    TIcon FIcon;
    TCustomForm* FMainForm = nullptr;
    std::vector<TCustomForm*> FForms;
    std::unique_ptr<vcl::EventLoopPeer> FLoop;
    bool FTerminated = false;
    bool FSessionEnding = false;
};

// The one application object, made on first use of the class library.
extern TApplication* Application;
