#pragma once
// The application object: title, main form (the first one created), the event loop, and
// the handler that shows any exception leaving an event handler in the error box.
#include "vcl/Forms.h"

#include <chrono>
#include <exception>
#include <optional>
#include <functional>
#include <utility>
#include <memory>
#include <new>
#include <string>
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

    // A busy section (see TBusySection) is open: the program works without running its
    // event loop. Meanwhile no click, key, close request or other request of the user or
    // of the system acts: input stays in the system's queue, and what the system hands
    // over regardless (a close request sent by another program, the session's query) is
    // held and acted on, in order, when the last section ends. The session's query is
    // answered "may end" at once, and the main form's OnCloseQuery runs after the section:
    // a handler must not run in the middle of the work, and the system wants its answer
    // now (Win32 asks with a message that must be answered before it returns).
    bool Busy() const { return FBusyDepth > 0; }
    void BeginBusy();
    void EndBusy();
    // Called now and then from busy work: the windows repaint what changed, and the
    // system sees the program alive (no "not responding" ghost, the window manager's ping
    // answered), but no input of the user is handled. Acts as a busy section of its own.
    // Cheap to call often: it looks at the queue at most every 25 ms.
    void KeepAlive();
    // Whether a KeepAlive now would look at the queue (and so let the windows paint).
    bool KeepAliveLooks() const;
    // The system ends the session (on Linux: SIGTERM, SIGINT or SIGHUP while Run runs).
    // From then on this is true, and busy work that asks it stops at its next safe point;
    // modal windows end as with Escape; once the last busy section has ended the main
    // form's OnCloseQuery runs (the session's end is never refused) and the event loop ends.
    // Where the process ends at once (Win32 after WM_ENDSESSION; Qt's exit when the display
    // has gone) the close query runs then and there, and busy work does not go on.
    bool SessionEnding() const { return FSessionEnding; }
    // For the class library's controls: runs `action` now, or, while busy, once the last
    // busy section ends (and only if `alive` has not expired by then).
    void WhenNotBusy(std::weak_ptr<void> alive, std::function<void()> action);

    // The standard error box: error icon, the title as caption, OK.
    void ShowException(const std::string& message);
    void HandleException();  // inside a catch block: shows the current exception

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
    int FBusyDepth = 0;
    std::optional<std::chrono::steady_clock::time_point> FLastKeepAlive;
    std::vector<std::pair<std::weak_ptr<void>, std::function<void()>>> FHeld;
};

// A busy section, from construction to destruction: TApplication::BeginBusy and EndBusy.
class TBusySection {
public:
    TBusySection();
    ~TBusySection();
    TBusySection(const TBusySection&) = delete;
    TBusySection& operator=(const TBusySection&) = delete;
};

// The one application object, made on first use of the class library.
extern TApplication* Application;
